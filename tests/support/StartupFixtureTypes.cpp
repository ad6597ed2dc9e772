// The sound group's kind in the start-up fixtures (tests/fixtures/startup).
#include "engine/audio/AudioClip.h"
#include "framework/assetsgroup/AssetsGroup.h"

namespace testsupport {
class FixtureAudioClipGrouping : public BrindleAssetsGroup::AssetsGroup<vessa::AudioClip> {};
}  // namespace testsupport

VESSA_DATA_ASSET(testsupport::FixtureAudioClipGrouping, "startuptest.AudioClipGrouping",
                 (m_Folders, m_Objects, m_Paths, OnlyTopDirectory, KeyUseFullPath, ErrorInfo))
