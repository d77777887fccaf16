#include "connection/MirrorStartup.h"

#include <memory>

#include "connection/ContentMirror.h"
#include "connection/Script_StartScenes.h"
#include "connection/ServersManager.h"
#include "connection/StartupFailure.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "shell/GameManager.h"

namespace {

MirrorHost hostFor(Script_StartScenes& controller, const engine::CancelSource& quit) {
    const engine::ObjRef<Script_StartScenes> view(&controller);
    return {
        .HOST = controller.HOST,
        .cts = quit.token(),
        .isDisconect = [view] { return view && view->isDisconect; },
        .WaitRetryConnect = [view] { return view && view->WaitRetryConnect; },
        .updateUI =
            [view](const std::string& status, double fileDown, double fileSize, double total,
                   double totalDown) {
                if (!view) return;
                if (total >= 0) view->TotalSize = total;
                if (totalDown >= 0) view->TotalSizeDown = totalDown;
                view->updateUI(status, fileDown, fileSize, total, totalDown);
            },
        .ResetUI =
            [view] {
                if (view) view->ResetUI();
            },
        .setStatus =
            [view](const std::string& status) {
                if (view) view->updateUI(0, 1, status);
            },
    };
}

}  // namespace

void MirrorStartup::install() {
    Script_StartScenes::contentMirror = &MirrorStartup::run;
}

engine::Routine MirrorStartup::run(Script_StartScenes& controller) {
    const engine::ObjRef<Script_StartScenes> view(&controller);
    // Cancelled when this routine ends early (its owner gone): the mirror then stops.
    struct QuitOnExit {
        engine::CancelSource source;
        ~QuitOnExit() { source.cancel(); }
    } quit;
    const auto mirror = std::make_shared<ContentMirror>(hostFor(controller, quit.source),
                                                        std::make_unique<ThreadFileWorkPool>());
    const std::weak_ptr<ContentMirror> alive = mirror;
    engine::tasks().run(mirror->Update(), [alive] { return !alive.expired(); });
    while (!mirror->finished()) {
        // The screen's speed tick counts the bytes that arrived since the last frame.
        if (view)
            view->lstSizeDown.insert(view->lstSizeDown.end(), mirror->lstSizeDown.begin(),
                                     mirror->lstSizeDown.end());
        mirror->lstSizeDown.clear();
        co_await engine::NextFrame();
    }
    if (mirror->error()) {
        // A failed mirror must not leave the player on a still splash: offer a new start.
        if (!mirror->cancelled()) showStartupFailure();
        co_return;
    }
    if (!view) co_return;
    view->ResetUI();
    if (!GameManager::instance || !GameManager::instance->JSON_LOAD()) {
        // The login needs the tables: stop here, as every content path does.
        engine::log::error("the configuration tables did not load after the content mirror");
        showStartupFailure();
        co_return;
    }
    if (ServersManager::instance) ServersManager::instance->ExecuteConnect();
}
