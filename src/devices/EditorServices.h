#pragma once

namespace sonvia {

// What device data asks of the open device editor. The main window implements it; tests
// fake it.
class EditorServices {
public:
    virtual ~EditorServices() = default;

    // With reason 1, 2 or 3, refreshes the pages of the open editor that show the
    // parameter (nickname, page high, page low, register) when the editor shows that node.
    virtual void RefreshEditorIfShown(int nickname, int pageHigh, int pageLow, int reg, int reason) = 0;
};

} // namespace sonvia
