#ifndef TYPEDNUMBER_H
#define TYPEDNUMBER_H

class QString;

// Numbers read from the text of an edit. Each returns false, and leaves the result
// untouched, when the text holds no number; an infinity is a number the callers limit,
// NaN none, since it would pass every limit.
namespace TypedNumber {

// The number the whole text holds.
bool number(const QString &text, double *value);

// A corner in hertz: a text ending in the panels' own unit "Hz" is read as a number and
// truncated toward zero (limited to int), any other text as a whole decimal number.
bool hertz(const QString &text, int *hz);

// A corner in kilohertz, with or without the panels' own unit "KHz".
bool kilohertz(const QString &text, double *khz);

} // namespace TypedNumber

#endif // TYPEDNUMBER_H
