/*
 * Starts four independent loads side by side and stores each result in its own blackboard field.
 * They may finish in any order, since completion depends on a count and not on which load came
 * last.
 */
#include "game/startup/LoadCoreSourceCommand.h"

#include "game/services/App.h"
#include "game/services/Blackboard.h"
#include "game/startup/StartupAddresses.h"

namespace Harrowdale {

namespace {
// Starts one load; on success stores it through `store` and reports to the command.
template <class T, class Store>
void LoadInto(const char* address, std::weak_ptr<LoadCoreSourceCommand> command, Store store) {
    auto handle = vessa::Assets::LoadAssetAsync<T>(address);
    handle.Completed([command, store](vessa::LoadHandle<T>& h) {
        // A failed load is not counted, so the total stops at three at most and the command does
        // not complete.
        if (h.Status() != vessa::LoadStatus::Succeeded || !h.Result()) {
            StartupAddresses::LogFailedLoad(h);
            return;
        }
        Blackboard& board = *App::Blackboard();  // start-up made it before the commands run
        // Shares ownership of the asset, so that the plain pointer stored next stays valid.
        board.loadedAssets.push_back(h.op()->asset);
        store(board, h.Result());
        // The blackboard is filled even when the command is gone; only the counting is skipped.
        if (auto self = command.lock()) self->OnLoaded();
    });
}
}  // namespace

void LoadCoreSourceCommand::OnExecute() {
    std::weak_ptr<LoadCoreSourceCommand> self = weak_from_this();
    LoadInto<vessa::DataAsset>(StartupAddresses::Characters, self,
                               [](Blackboard& b, vessa::DataAsset* a) { b.characterDetails = a; });
    LoadInto<vessa::DataAsset>(StartupAddresses::Motos, self, [](Blackboard& b, vessa::DataAsset* a) { b.motoDetails = a; });
    LoadInto<vessa::Template>(StartupAddresses::EndPiece, self, [](Blackboard& b, vessa::Template* a) { b.endPrefab = a; });
    LoadInto<vessa::Template>(StartupAddresses::StartPiece, self,
                              [](Blackboard& b, vessa::Template* a) { b.startPrefab = a; });
}

void LoadCoreSourceCommand::OnLoaded() {
    // Testing for exactly 4 notifies once: counts 1 to 3 do nothing and the fourth completes the
    // command.
    if (++loadedCount == 4) NoticeComplete();
}

}  // namespace Harrowdale
