#pragma once

#include <cstdint>

#include <wx/string.h>

namespace sonvia {
class NodeServices;
}

// Predicates and tables keyed by the device type code; every code outside a listed set,
// negative ones included, gets the "otherwise" answer.

// Types whose heartbeats may create a node.
bool IsAcceptedDeviceType(int type);
// Loudspeakers of both lines (their delays run at 96 kHz).
bool IsLoudspeakerType(int type);
bool IsLayoutVariantType(int type);
bool IsTypeBelow10(int type);
// Cabinet layout of a type: 0 to 4, -1 for none.
int GetCabinetKind(int type);
// Unit of the supply reading: 1 percent, 2 volt, 0 none.
int GetThresholdUnitKind(int type);
// Where the application part of a firmware image starts.
int GetFirmwareImageOffset(int type);
// Preset kinds whose edit controls are enabled.
bool IsCode3Or11Or12(int kind);

// Whether a whole-device preset file with this header may be read.
bool IsValidDataFileVersion(int32_t version, int32_t magic);

// Text helpers for 12-character names; a blank is U+0020 only.
void StripBlanks(wxString& text);
void TrimTrailingBlanks(wxString& text);
wxString PadName12(const wxString& text);

// The program's release as "major.minor.tenths".
wxString GetReleaseText();

// Whether a change made on `node` also goes to `other` while group link is on: another
// node of the same non-zero group and a compatible type, not in boot-loader mode and,
// with `checkLock`, not locked at lock type 0 or 1. Records each node's group number in
// the node on the way.
bool IsGroupLinkPeer(sonvia::NodeServices* node, sonvia::NodeServices* other, bool checkLock);
