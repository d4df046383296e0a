#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxBoxSizer;
class wxFocusEvent;
class wxKeyEvent;
class wxSpinEvent;
class wxCommandEvent;
class wxTextCtrl;
class wxControl;
class wxWindow;
class zwxSpinButton;
class zwxValueBox;

namespace sonvia {

// Whether the key would make the user's text in the box longer than `maxTyped`; a text the
// program put in may be longer.
bool TypedTooLong(const wxTextCtrl& box, const wxKeyEvent& event, int maxTyped);

// A value box between a step-down and a step-up button, on one index shown through a
// formatter. Enter (and focus loss, by the rule given) reads the typed text with the
// parser; a text that does not read brings the shown value back. The arrow keys in the
// box step like the buttons. At most kMaxTyped characters can be typed; texts the program
// puts in may be longer.
class ValueField {
public:
    static constexpr int kMaxTyped = 5;

    using Formatter = std::function<wxString(int index)>;
    // Reads the text (a copy it may change); true and the index when it read a number.
    using Parser = std::function<bool(wxString& text, int& index)>;

    enum class FocusLoss {
        ApplyWhenModified, // as Enter when the user changed the text, else shown again
        ShowAgain,         // typed text is discarded
        Ignore,            // nothing at all (a value that is not typed)
    };

    struct Ids {
        int down;
        int box;
        int up;
    };

    enum class BoxKind {
        Text,  // step buttons around a text control
        Drawn, // one window drawing its step faces and box, making its text control when entered
    };

    // Creates the three controls on `parent` in a horizontal row. A null parser makes a
    // box whose Enter does nothing. A box height of -1 lets the toolkit measure the box.
    ValueField(wxWindow* parent, Ids ids, Formatter format, Parser parse, FocusLoss focusLoss,
               int boxWidth = 55, long boxStyle = 0, int boxHeight = -1, BoxKind kind = BoxKind::Text);
    ~ValueField();

    // Direction +1 or -1, from a button or an arrow key.
    std::function<void(int direction)> onStep;
    // After Enter (or an applied focus loss): whether the text read, and its index. When it
    // did not read the box already shows the current value again.
    std::function<void(bool parsed, int index)> onEntered;

    // Shows the index (no text event) and keeps it as the current value.
    void Show(int index);
    int Current() const { return m_current; }
    // Re-shows the current value (after the formatter's inputs changed).
    void ShowCurrent() { Show(m_current); }

    wxBoxSizer* GetSizer() const { return m_row; }
    // The text control; a drawn box makes it when asked.
    wxTextCtrl* Box() const;
    // The window laid out between the buttons: the text control or the drawn box.
    wxControl* BoxWindow() const;
    // Runs on the text control once it exists (at once for a text-control box).
    void WhenBoxMade(std::function<void(wxTextCtrl&)> prepare);
    // The step buttons; none for a drawn box, which draws its own.
    zwxSpinButton* Down() const { return m_down; }
    zwxSpinButton* Up() const { return m_up; }
    zwxValueBox* Drawn() const { return m_drawn; }

    // Widens the box, when needed, so that each of the texts fits in it.
    void FitTexts(const wxArrayString& texts);

    // Runs what Enter runs, on the box's text as it stands; the text then counts as
    // unchanged, so that leaving the box does not apply it again.
    void Enter();
    // At most this many characters can be typed (kMaxTyped unless set).
    void SetMaxTyped(int count) { m_maxTyped = count; }
    void SetFocusLoss(FocusLoss focusLoss) { m_focusLoss = focusLoss; }

private:
    void OnEnter(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    void Step(int direction);
    void BindBox(wxTextCtrl& box);
    wxString BoxText() const;

    Formatter m_format;
    Parser m_parse;
    FocusLoss m_focusLoss;
    int m_maxTyped = kMaxTyped;
    int m_current = 0;
    wxBoxSizer* m_row = nullptr;
    wxTextCtrl* m_box = nullptr;
    zwxValueBox* m_drawn = nullptr;
    zwxSpinButton* m_down = nullptr;
    zwxSpinButton* m_up = nullptr;
};

} // namespace sonvia
