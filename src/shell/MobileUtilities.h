#pragma once
// The on-screen keyboard's height, as the phone system reports it (0 where there is none).

class MobileUtilities {
public:
    /// Pixels the keyboard covers. `includeInput` would add the text-entry strip some systems
    /// show above the keyboard; this platform shows none, so it adds nothing.
    static int GetKeyboardHeight(bool includeInput);
    /// The height over the screen's height, 0 to 1; 0 without a screen height.
    static float GetKeyboardHeightRatio(bool includeInput);
};
