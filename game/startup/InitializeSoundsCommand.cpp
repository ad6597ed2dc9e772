#include "game/startup/InitializeSoundsCommand.h"

#include "engine/audio/AudioClip.h"
#include "framework/assetsgroup/AssetsGroup.h"
#include "game/services/App.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/Sounds.h"
#include "game/startup/StartupAddresses.h"

namespace Harrowdale {

namespace {
// The group's clips by key, in the group's order (a repeated key keeps its last clip).
AudioClipGroup ClipsOf(BrindleAssetsGroup::AssetsGroupProto& group) {
    AudioClipGroup clips;
    const size_t n = std::min(group.m_Objects.size(), group.m_Paths.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string& address = group.m_Objects[i].address();
        if (address.empty()) continue;
        clips[group.m_Paths[i]] = vessa::Assets::LoadNow<vessa::AudioClip>(address);
    }
    return clips;
}
}  // namespace

void InitializeSoundsCommand::OnExecute() {
    std::weak_ptr<InitializeSoundsCommand> self = weak_from_this();
    vessa::Assets::LoadAssetAsync<BrindleAssetsGroup::AssetsGroupProto>(StartupAddresses::SoundGroup)
        .Completed([self](vessa::LoadHandle<BrindleAssetsGroup::AssetsGroupProto>& h) {
            auto command = self.lock();
            if (!command) return;
            if (h.Status() != vessa::LoadStatus::Succeeded || !h.Result()) {
                StartupAddresses::LogFailedLoad(h);
                return;
            }
            Blackboard& board = App::Blackboard();
            board.loadedAssets.push_back(h.op()->asset);
            board.Sounds = h.Result();
            Sounds::Instance().Initialize(ClipsOf(*h.Result()), ArchiveKit::SfxVolume());
            command->NoticeComplete();
        });
}

}  // namespace Harrowdale
