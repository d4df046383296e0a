#pragma once
// The dialog hook of the GUI tests: answers modal dialogs and records the message boxes.
#include <functional>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace sonvia::test {

// Answers every modal dialog with a scripted button and records "text|caption" of each
// message box. `act`, when set, sees every other dialog first and may answer it itself
// (a result other than wxID_NONE).
class Boxes : public wxModalDialogHook {
public:
    Boxes() { Register(); }
    ~Boxes() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage() + "|" + box->GetTitle());
            styles.push_back(box->GetMessageDialogStyle());
            return answer;
        }
        dialogs.push_back(dialog->GetTitle());
        if (act) {
            const int result = act(dialog);
            if (result != wxID_NONE)
                return result;
        }
        return answer;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> messages;
    std::vector<long> styles;
    std::vector<wxString> dialogs;
    std::function<int(wxDialog*)> act;
    int answer = wxID_OK;
};

} // namespace sonvia::test
