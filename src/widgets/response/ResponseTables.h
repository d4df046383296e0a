#pragma once

// Coefficient tables of the response curves, one copy for 96000 Hz and one for 48000 Hz.
// A lookup at any other sample rate returns 0.0. Every index is clamped into its table,
// so out-of-range values from device data, files or snapshots read the nearest entry.
// Frequency indices n stand for f(n) = 15.625 x 2^(n/20) Hz: rows 0..220 at 96000 Hz,
// 0..210 at 48000 Hz.

// Gain index 0..151 (76 = 0 dB, 0.2 dB a step, 0 = -inf) by column: 0 linear gain,
// 1 its square root, 2 its fourth root, 3 dB, 4 bandwidth factor.
double EqTableGain(int row, int column, double sampleRate);
// 2 tan(pi f(n) / fs).
double EqTableOmega(int freq, double sampleRate);
// Q of bandwidth index 0..59 (0.05 x (index + 1) octaves) at frequency index n.
double EqTableBandQ(int freq, int band, double sampleRate);
// Shelf Q of slope index 0..12.
double EqTableShelfQ(int slope, double sampleRate);
// Q of the resonant filters and the second-order all-pass, index 0..59.
double EqTableResonantQ(int index, double sampleRate);
// First-order all-pass term, index 0..59.
double EqTableAllpass(int index, double sampleRate);
// Linear gain of the level scale, index 0..225 (0.2 x n - 30 dB); the same for both rates.
double LevelTable(int index);

// Crossover terms by frequency index and column.
double XoverTableBw6(int freq, double sampleRate);
double XoverTableBw12(int freq, int column, double sampleRate);
double XoverTableBw18(int freq, int column, double sampleRate);
double XoverTableBw24(int freq, int column, double sampleRate);
double XoverTableBw48(int freq, int column, double sampleRate);
double XoverTableBessel12(int freq, int column, double sampleRate);
double XoverTableBessel18(int freq, int column, double sampleRate);
double XoverTableBessel24(int freq, int column, double sampleRate);
double XoverTableBessel48(int freq, int column, double sampleRate);
