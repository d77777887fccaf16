#pragma once
// The scene after a fresh login: shows the progress of the running pack stage once a second
// and opens "HomeGame" when the stage has ended. A new player (in the new-player tutorial)
// waits for the first packs only and starts the later ones on the way home; any other player
// waits for the later packs. Builds with all content inside go home at once.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class Script_LoadingScene : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> TextDownload;
    engine::ObjRef<engine::Text> TextDesc;
    /// The progress bar, as a filled image (0 to 1).
    engine::ObjRef<engine::Image> slider;
    engine::ObjRef<engine::GameObject> splash_default;
    engine::ObjRef<engine::GameObject> splash_xmas;

    /// The splash of the remote flag_splash; the scene calls it once its objects are bound.
    void ShowSplashUI();
    engine::Routine CheckDownloadPAD(bool isNewPlayer);

protected:
    void Start() override;

private:
    void showProgress(float fraction, bool done);
};
