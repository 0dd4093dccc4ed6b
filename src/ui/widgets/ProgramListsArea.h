#pragma once
#include "core/ProgramList.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class FormRegistry;
class ProgramLists;

// Area_C of the main window: the two visible program lists with their buttons, and the
// never-visible WorkingLists. It shows a ProgramLists model and calls its operations.
class ProgramListsArea : public QWidget
{
    Q_OBJECT
public:
    // The tick-box warning is the registry's "frmMessage" when there is one, else a dialog of
    // its own.
    explicit ProgramListsArea(ProgramLists& model, const FormRegistry* forms = nullptr, QWidget* parent = nullptr);

    ProgramLists& model() { return m_model; }

    // The caption of the plain messages: the program title.
    std::function<QString()> messageTitle;
    // The preview-run buttons' caption in a language (the message StartPreview); an empty text
    // (no language file) leaves their caption.
    void showStartCaption(const QString& caption);
    // Where the check box of a row of a visible list is drawn, in its viewport's coordinates.
    QRect checkBoxRect(ProgramList list, int row) const;
    // The caption of a list's preview-run button (button16 or cxButton6).
    void setPreviewCaption(ProgramList list, const QString& caption);

signals:
    // The preview-run button of a list was pressed (button16 or cxButton6).
    void previewPressed(ProgramList list);
    // The send button of a list was pressed (button6 or cxButton5).
    void sendPressed(ProgramList list);

public slots:
    void Button3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void cxButton4Click();
    void cxButton3Click();
    void cxButton2Click();
    void cxButton1Click();
    void listview2Click();
    void ListView3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* pnl12 = nullptr;
    QListWidget* listview2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QLabel* Bringh = nullptr;
    QPushButton* button16 = nullptr;
    QPushButton* button6 = nullptr;
    QLabel* pnl14 = nullptr; // caption of the on-duty list, 6 points
    QListWidget* ListView3 = nullptr;
    QPushButton* cxButton1 = nullptr;
    QPushButton* cxButton2 = nullptr;
    QPushButton* cxButton3 = nullptr;
    QPushButton* cxButton4 = nullptr;
    QPushButton* cxButton5 = nullptr;
    QPushButton* cxButton6 = nullptr;
    QListWidget* ListView1 = nullptr; // WorkingList of listview2, never visible
    QListWidget* ListView4 = nullptr; // WorkingList of ListView3, never visible

    void refresh(ProgramList list);
    void applyControls();
    QListWidget* visibleView(ProgramList list) const { return list == ProgramList::Special ? ListView3 : listview2; }
    QListWidget* workingView(ProgramList list) const { return list == ProgramList::Special ? ListView4 : ListView1; }
    ProgramList listOf(const QObject* view) const;
    void userSelected(ProgramList list);
    void userTicked(ProgramList list, int row, bool checked);

    ProgramLists& m_model;
    bool m_refreshing = false;
};
