#ifndef TYPEDNUMBER_H
#define TYPEDNUMBER_H

class QString;

// Numbers read from the text of an edit. A text without any digit counts as 0. A text whose
// digits the conversion cannot read ("1,000", a fraction as a whole number, "1e39" as a float)
// gives false and leaves the result untouched, and so does NaN, which would pass every limit;
// the callers show the stored value again. An infinity is a number the callers limit. A number
// too small for a float ("1e-50") counts as 0, its nearest float.
namespace TypedNumber {

// The whole text as QString::toDouble, toFloat or toInt (base 10) reads it.
bool number(const QString &text, double *value);
bool floatNumber(const QString &text, float *value);
bool wholeNumber(const QString &text, int *value);

// A corner in hertz, for edits that accept only whole numbers: a text ending in the panels' own
// unit "Hz" is read as a number and truncated toward zero (limited to int), any other text as a
// whole decimal number. False for any text that holds no number, digits or not.
bool hertz(const QString &text, int *hz);

// A corner in kilohertz, with or without the panels' own unit "KHz".
bool kilohertz(const QString &text, double *khz);

} // namespace TypedNumber

#endif // TYPEDNUMBER_H
