#pragma once
// Buttons pressed by keys: each frame every entry whose key went down runs its button's click
// listeners, in list order. With isAuto set, the entries are also clicked in turn, each after
// its own wait, on the routine scheduler; a new cycle starts on the frame after the last click
// for as long as isAuto stays set.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/K2B.h"

class Key2Button : public engine::Behaviour {
public:
    std::vector<K2B> K2Bs;
    bool isAuto = false;
    /// An auto cycle is running.
    bool autoing = false;

protected:
    void Update() override;

private:
    /// Runs the click listeners of the button on the entry's object, as a press would.
    static void click(const K2B& entry);
    static engine::Routine autoCycle(engine::ObjRef<Key2Button> self);
};
