#ifndef CORNERVALIDATOR_H
#define CORNERVALIDATOR_H

#include <QValidator>

// Validator of a filter-corner edit: a whole number of hertz within [bottom, top], with or
// without the unit "Hz" that the panels write after the value. A value above the range that
// has more digits than the top is refused outright; a shorter one may still become valid.
class CornerValidator : public QValidator
{
    Q_OBJECT
public:
    CornerValidator(int bottom, int top, QObject *parent);

    void setRange(int bottom, int top);
    int bottom() const { return bottom_; }
    int top() const { return top_; }
    State validate(QString &input, int &pos) const override;

    // A number of hertz with or without the unit "Hz", truncated toward zero.
    // False (and *hz untouched) when the text holds no finite number.
    static bool parseHz(const QString &text, int *hz);
    // A number of kilohertz with or without the unit "KHz".
    static bool parseKHz(const QString &text, double *khz);
    // The finite number the text holds; false (and *value untouched) for anything else.
    static bool parseNumber(const QString &text, double *value);

private:
    int bottom_;
    int top_;
};

#endif // CORNERVALIDATOR_H
