#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QRadioButton;

// A caption panel: a framed label that may also carry child controls on top of it.
class Panel : public QLabel
{
    Q_OBJECT
public:
    explicit Panel(const QString& caption = QString(), QWidget* parent = nullptr);
};

// A titled group of exclusive choices with an item index (-1: none chosen).
// Setting the index or the items from code runs no handler; `clicked` follows a user's click.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit RadioGroup(const QStringList& items = {}, QWidget* parent = nullptr);

    QStringList items() const;
    // Replaces the captions; the buttons are rebuilt only when the number changes.
    void setItems(const QStringList& items);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* button(int index) const { return m_buttons.value(index); }

signals:
    void clicked();

private:
    void rebuild(int count);
    void placeButtons();
    void resizeEvent(QResizeEvent* event) override;

    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};

// A text box whose pasted, dropped or middle-clicked text can be typed in place of being
// inserted whole, so that it obeys the rules of typed keys.
class TypedTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TypedTextEdit(QWidget* parent = nullptr);

    // Types the text at the caret; unset, the text is inserted as it is.
    std::function<void(const QString& text)> typeText;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
