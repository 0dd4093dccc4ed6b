#pragma once
#include <QObject>

#include <functional>

class QAbstractButton;

// Runs an action on a left-button press on an enabled button and swallows the press, so the
// button's own click does not follow (keyboard and code still click it). Lives as long as the
// button.
class LeftPressWatcher : public QObject
{
    Q_OBJECT
public:
    // The action may decline (return false): the press then reaches the button.
    static void watch(QAbstractButton* button, std::function<bool()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LeftPressWatcher(QAbstractButton* button, std::function<bool()> action);
    QAbstractButton* m_button;
    std::function<bool()> m_action;
};
