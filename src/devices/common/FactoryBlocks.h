#pragma once

#include <string>
#include <vector>

#include "devices/FactoryTree.h"
#include "model/CAse.h"
#include "model/CBaseName.h"
#include "model/CComp.h"
#include "model/CCompbig.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CGanging.h"
#include "model/CGeq28.h"
#include "model/CLevel.h"
#include "model/CMute.h"
#include "model/CRouting.h"
#include "model/CRta.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"
#include "model/CXover.h"

// What every family's factory sets share: the tree builders of the banked blocks, and
// the model blocks built from the finished tree, each from its own node with its
// parameters in member order. The node names are those the tree builders give.
namespace sonvia {

// prefix followed by n in decimal ("b0", "in1"), the names of numbered nodes and texts.
std::string Numbered(const char* prefix, int n);

// A block of `bankRows` with `entries` sub-blocks named prefix0, prefix1, ... of
// `entryRows`; entry i has display index i and its registers offset by stride * i.
BlockNode Bank(const std::string& name, int page, const CGlobalInfo& head, const CGraphInfo& graph,
               const std::vector<ParamRow>& bankRows, const std::vector<ParamRow>& entryRows,
               const CGlobalInfo& entryHead, const char* entryPrefix, int entries, int stride);

// A compressor "comp" of `rows` with its gain-reduction meter "meter" of `meterRows`
// (header kind `meterKind`) from register `meterReg` on.
BlockNode Compressor(int page, const CGlobalInfo& head, const CGraphInfo& graph, const std::vector<ParamRow>& rows,
                     const std::vector<ParamRow>& meterRows, ParamKind meterKind, int meterReg);

// Model blocks from their nodes. The compressors keep their meter in "meter"; the banks
// their bands, filters, events and programs in blocks named by a letter and the position
// ("b0", "f0", "e0", "s0"), in order.
namespace factory {
CBaseName Name(const ParamNode& p);
CLevel Level(const BlockNode& b);
CRouting Routing(const BlockNode& b);
CVum Meter(const BlockNode& b);
CComp Comp(const BlockNode& b);
CDelay Delay(const BlockNode& b);
CStaticEq StaticEq(const BlockNode& b);
CDynamicEq DynamicEq(const BlockNode& b);
CXover Xover(const BlockNode& b);
// Atk, Rel, Limiter, Ratio, Knee, Threshold, Makeup, Flag8 and "meter".
CCompbig Compbig(const BlockNode& b);
// Type, Bypass, Flat and 28 bands of Type, Freq, Gain, Active.
CGeq28 Geq28(const BlockNode& b);
// RtaParam1, MicGain, RtaParam3 and 31 bands of BandIndex, BandLevel.
CRta Rta(const BlockNode& b);
// The seven scheduler parameters and four programs "s0".."s3", each of Name,
// ProgramIndex, SceneActive and 16 events "e0".."e15" (Day to En); event e gets position e.
CAse Ase(const BlockNode& b);
// MuteSelect and Mute1..Mute8.
CMute Mute(const BlockNode& b);
// GangSide, GangActive and GangMask0..GangMask7.
CGanging Ganging(const BlockNode& b);
} // namespace factory

} // namespace sonvia
