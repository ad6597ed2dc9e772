/*
 * Loads the sound group asynchronously, stores it on the blackboard and starts the sound player
 * with it. The saved volume is read when the load finishes, so the archive must be open by then.
 */
#include "game/startup/InitializeSoundsCommand.h"

#include "framework/assetsgroup/AssetsGroup.h"
#include "game/services/App.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Blackboard.h"
#include "game/services/Sounds.h"
#include "game/startup/StartupAddresses.h"

namespace Harrowdale {

void InitializeSoundsCommand::OnExecute() {
    std::weak_ptr<InitializeSoundsCommand> self = weak_from_this();
    vessa::Assets::LoadAssetAsync<BrindleAssetsGroup::AudioClipGrouping>(StartupAddresses::SoundGroup)
        .Completed([self](vessa::LoadHandle<BrindleAssetsGroup::AudioClipGrouping>& h) {
            auto command = self.lock();
            if (!command) return;
            // A failed load is logged and leaves the command incomplete.
            if (h.Status() != vessa::LoadStatus::Succeeded || !h.Result()) {
                StartupAddresses::LogFailedLoad(h);
                return;
            }
            Blackboard& board = *App::Blackboard();  // start-up made it before the commands run
            // The list shares ownership of the asset, which keeps the plain pointer stored in
            // board.Sounds valid.
            board.loadedAssets.push_back(h.op()->asset);
            board.Sounds = h.Result();
            Sounds::Instance().Initialize(*h.Result(), ArchiveKit::SfxVolume());
            command->NoticeComplete();
        });
}

}  // namespace Harrowdale
