#pragma once
#include <QCheckBox>

// A check box whose caption wraps over several lines (QCheckBox draws one line only): the
// indicator stands beside the first line, the text in the palette's window-text colour.
class WrappingCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // The height the wrapped caption needs at that width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect indicatorRect() const;
};
