#ifndef ALLDATA_CHART_H
#define ALLDATA_CHART_H

// Gives bands 0..bandCount-1 of record ch, just imported from a parameter
// file, to the channel's chart; installed as AllData::chartBandsHook.
void feedImportedBands(int ch, int bandCount);

// A pass-filter corner of record ch in Hz; which 0 is the low cut, 1 the high cut. Each record
// keeps its corners in the form its frames carry: music, microphone and the outputs keep Hz, the
// subwoofer frequency indexes, the echo and reverb a frequency index for the low cut and a step v
// meaning 4000 + 10 v Hz for the high cut.
int cornerHz(int ch, int which, int word);

#endif // ALLDATA_CHART_H
