#pragma once
#include "kit/DesktopOpener.h"

#include <QColor>
#include <QLabel>

#include <functional>

// A link label: hand cursor, underlined, its own colour; a click asks the desktop to open Url
// (a web address, a "mailto:" address or a file), says so when it cannot, and turns the label
// ClickedColor.
class TURLLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TURLLabel(QWidget* parent = nullptr);

    QString Url;
    QColor NormalColor;
    QColor ClickedColor = QColor(128, 0, 128);

    void setNormalColor(const QColor& colour);
    // What opens the address; the desktop's opener (openOrSay) unless a test sets another.
    std::function<void(const QString& url)> opener;
    // The text of the box when the desktop's opener fails (the built-in English one when empty).
    OpenFailedText failedText;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setColour(const QColor& colour);
};
