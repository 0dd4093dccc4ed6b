// The item editor's part in adding items: the kind buttons, the animation list lst1 and OK
// call the lists model; the editor only shows the page and the example text of the new item.
#include "ui/widgets/ItemEditorArea.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "core/ProgramList.h"
#include "preview/CrossPreviewEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

// The pressed kind button's caption turns green (0x008000), the others black.
void highlightKindButton(const QList<QPushButton *> &buttons, QPushButton *pressed)
{
    for (QPushButton *b : buttons) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, b == pressed ? QColor(0, 128, 0) : QColor(Qt::black));
        b->setPalette(p);
    }
}

// lst2 offers the first `count` entry effects of ComboBox1 (all of them for -1).
void fillEffects(QListWidget *lst2, const QComboBox *effects, int count, int selected)
{
    lst2->clear();
    const int n = count < 0 ? effects->count() : qMin(count, effects->count());
    for (int i = 0; i < n; ++i)
        lst2->addItem(effects->itemText(i));
    if (selected >= 0 && selected < lst2->count())
        lst2->setCurrentRow(selected);
}

// A key that moves lst1's selection picks that animation, as a click on it does.
class KeySelectionFilter : public QObject
{
public:
    KeySelectionFilter(QListWidget *list, std::function<void()> picked)
        : QObject(list)
        , m_list(list)
        , m_picked(std::move(picked))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_list && event->type() == QEvent::KeyPress) {
            const int before = m_list->currentRow();
            // The view moves its selection after this filter: compare once it has.
            QTimer::singleShot(0, this, [this, before] {
                if (m_list->currentRow() >= 0 && m_list->currentRow() != before)
                    m_picked();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget *m_list;
    std::function<void()> m_picked;
};

// The font size of the item being added; 0 (shown as 9) when no row is current.
qint32 currentFontSize(ProgramLists &lists)
{
    ProgramData &data = lists.data();
    const ProgramItems *items = data.activeItems();
    if (!items || data.CurrentItem < 0 || data.CurrentItem >= ProgramItemCount)
        return 0;
    return (*items)[data.CurrentItem].fontsize;
}

void setExampleText(QPlainTextEdit *memo, const QString &text, qint32 fontSize)
{
    QFont f = memo->font();
    f.setPointSize(fontSize == 0 ? 9 : fontSize);
    memo->setFont(f);
    memo->setPlainText(text);
}

} // namespace

void ItemEditorArea::connectLists(ProgramLists &lists)
{
    m_lists = &lists;
    // A mouse press on btn1 is to open the animation picker; until it does, a click adds.
    connect(btn1, &QPushButton::clicked, this, &ItemEditorArea::btn1oClick);
    connect(btn2, &QPushButton::clicked, this, &ItemEditorArea::btn2oClick);
    connect(btn3, &QPushButton::clicked, this, &ItemEditorArea::btn3oClick);
    connect(btn4, &QPushButton::clicked, this, &ItemEditorArea::btn4oClick);
    connect(btn5, &QPushButton::clicked, this, &ItemEditorArea::btn5oClick);
    connect(btn6, &QPushButton::clicked, this, &ItemEditorArea::btn6oClick);
    connect(lst1, &QListWidget::itemClicked, this, &ItemEditorArea::lst1Click);
    new KeySelectionFilter(lst1, [this] { lst1Click(); });
    connect(OK, &QPushButton::clicked, this, &ItemEditorArea::OKClick);
    connect(lst2, &QListWidget::itemClicked, this, &ItemEditorArea::lst2Click);
    // The animation page, also when a clear of the lists presses btn1 from code.
    connect(&lists, &ProgramLists::animationPageShown, this, [this](int index) {
        const QStringList names = m_lists->data().AnimationNames;
        {
            const QSignalBlocker blockCombo(cbb2);
            const QSignalBlocker blockList(lst1);
            cbb2->clear();
            cbb2->addItems(names);
            lst1->clear();
            lst1->addItems(names);
            if (index >= 0 && index < lst1->count())
                lst1->setCurrentRow(index);
        }
        pgc1->setCurrentWidget(ts1);
        chk2->setChecked(false);
        highlightKindButton({btn1, btn2, btn3, btn4, btn5, btn6}, btn1);
        update();
    });
    connect(&lists, &ProgramLists::controlsChanged, this, [this] { OK->setEnabled(m_lists->okEnabled()); });
    OK->setEnabled(lists.okEnabled());
}

void ItemEditorArea::kindButton(QPushButton *button, int kindIndex)
{
    if (!m_lists)
        return;
    highlightKindButton({btn1, btn2, btn3, btn4, btn5, btn6}, button);
    m_lists->kindButtonClick(kindIndex);
}

void ItemEditorArea::btn1oClick()
{
    if (m_lists)
        m_lists->btn1Click(); // shows the animation page through animationPageShown, then adds
}

void ItemEditorArea::btn2oClick() // time
{
    kindButton(btn2, 4);
    if (!m_lists || m_lists->data().ActiveProgram < 0)
        return;
    fillEffects(lst2, ComboBox1, -1, 0);
    pgc1->setCurrentWidget(ts2);
    chk2->setChecked(true);
    setExampleText(memo1, QStringLiteral("12:30"), currentFontSize(*m_lists));
    lst2->setFocus();
}

void ItemEditorArea::btn3oClick() // date
{
    kindButton(btn3, 3);
    if (!m_lists || m_lists->data().ActiveProgram < 0)
        return;
    pgc1->setCurrentWidget(ts2);
    chk2->setChecked(true);
    setExampleText(memo1, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).replace(QLatin1Char('-'), QLatin1Char('/')),
                   currentFontSize(*m_lists));
    for (QPushButton *b : {Button7, Button8, Button9})
        b->setEnabled(true);
    OK->setFocus();
}

void ItemEditorArea::btn4oClick() // temperature
{
    kindButton(btn4, 5);
    if (!m_lists || m_lists->data().ActiveProgram < 0)
        return;
    fillEffects(lst2, ComboBox1, -1, 0);
    lst2->setEnabled(true);
    pgc1->setCurrentWidget(ts2);
    chk2->setChecked(true);
    setExampleText(memo1, QStringLiteral("25°C "), currentFontSize(*m_lists));
    if (lst2->focusPolicy() != Qt::NoFocus)
        lst2->setFocus();
}

void ItemEditorArea::btn5oClick() // text in a Windows font
{
    // The fourth text size has no built-in name: it comes from the current language file.
    if (cbb1->count() == 3) {
        const IniFile settings(settingsFileName());
        const QString language =
            settings.readString(QStringLiteral("Language"), QStringLiteral("Language"), QStringLiteral("Chinese"));
        const IniFile languageFile(programPath(QStringLiteral("language/") + language + QStringLiteral(".ini")));
        cbb1->addItem(languageFile.readString(QStringLiteral("Translations"), QStringLiteral("tpform.cbb1Items.3"),
                                              QString()));
    }
    kindButton(btn5, 0);
    if (!m_lists || m_lists->data().ActiveProgram < 0)
        return;
    pgc1->setCurrentWidget(ts2);
    chk2->setChecked(false);
    Memo2->setFocus();
    fillEffects(lst2, ComboBox1, 4, 2);
    crossPreview().ClearCrossPreview(); // a new text starts on a dark cross
}

void ItemEditorArea::btn6oClick() // two-line text in the 5 x 7 font
{
    kindButton(btn6, 1);
    if (!m_lists || m_lists->data().ActiveProgram < 0)
        return;
    fillEffects(lst2, ComboBox1, 2, 0);
    pgc1->setCurrentWidget(ts2);
    chk2->setChecked(false);
    edt5->setFocus();
}

void ItemEditorArea::lst1Click()
{
    if (!m_lists)
        return;
    pgc1->setCurrentWidget(ts1);
    m_lists->lst1Click(lst1->currentRow());
    lst1->setFocus();
}

void ItemEditorArea::OKClick()
{
    if (m_lists)
        m_lists->OKClick();
}

void ItemEditorArea::lst2Click()
{
    const int index = lst2->currentRow();
    if (index < 0 || index >= ComboBox1->count())
        return;
    ComboBox1->setCurrentIndex(index); // from code: runs no handler by itself
    emit ComboBox1->activated(index);
}
