#pragma once

#include <wx/string.h>

// The texts of the level strips' values and the parsers of their boxes. A parser reads
// (lower case, its unit taken out once, blanks removed, the whole rest a number), refuses
// "nan", and gives its index half up; a number beyond int becomes the nearer end of int,
// so that the strip's clamp takes the nearer limit. The text is changed in place.
namespace sonvia {

// 0.2 n - 30 dB.
wxString LevelToText(int n);
bool LevelFromText(wxString& text, int& index);
// 0.2 n - 44 dB.
wxString LimiterThresholdToText(int n);
bool LimiterThresholdFromText(wxString& text, int& index);
// 0.2 n - 23 dB (the processor's input compressor).
wxString CompThresholdToText(int n);
bool CompThresholdFromText(wxString& text, int& index);
// n + 1 ms.
wxString AttackToText(int n);
bool AttackFromText(wxString& text, int& index);
// 0.01 n + 0.01 s.
wxString ReleaseToText(int n);
bool ReleaseFromText(wxString& text, int& index);
// 0.2 n - 6 dB.
wxString TrimToText(int n);
bool TrimFromText(wxString& text, int& index);

// The ratio list's entry, or "limiter" while the limiter is on.
wxString RatioToText(int index, bool limiter);
// "Hard", "Soft1", "Soft2".
wxString KneeToText(int index);

// The release index that the release rule asks for with this attack (release at least
// five times the attack), or -1 when the release may stay.
int ReleaseForAttack(int attack, int release);

} // namespace sonvia
