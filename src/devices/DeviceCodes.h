#pragma once

// Numbers that pass between device data and its callers (network, preset files, nodes).
// The values are the ones stored and exchanged; only their names are ours.
namespace sonvia {

// What CDeviceData::CopyPart takes from the source.
enum class CopyScope : int {
    Everything = 0,
    ChannelValues = 1,
    ConfigValues = 2,
    PresetTable = 3,
    ConfigAndChannels = 4,
};

// Results of loading a preset stream and of checking loaded data; above 0 the data is
// not usable.
enum LoadResult : int {
    kLoadOk = 0,
    kLoadEndedEarly = 1,
    kLoadCorrupt = 2,
    kLoadValueOutOfLimits = 6,
};

// Kinds of upload a node asks for, and the steps it records as each part arrives. The
// single-part kinds share their numbers with the steps.
enum UploadKind : int {
    kUploadNone = 0,
    kUploadFull = 1,
    kUploadConfig = 2,
    kUploadSetupImage = 3,
    kUploadUserNames = 4,
    kUploadFactoryNames = 5,
    kUploadUtilityImage = 6,
};

enum UploadStep : int {
    kStepConfig = 2,
    kStepSetupImage = 3,
    kStepUserNames = 4,
    kStepFactoryNames = 5,
    kStepUtilityImage = 6,
};

} // namespace sonvia
