#pragma once
#include <QDialog>

class LanguageSession;
class Settings;
class QComboBox;
class QPushButton;

// The language dialog (form "languageForm"): lists the language files and switches the
// program to the chosen one.
class TlanguageForm : public QDialog
{
    Q_OBJECT
public:
    // The languages are the files of the settings' folder; OK puts the chosen one into force.
    TlanguageForm(LanguageSession& session, const Settings& settings, QWidget* parent = nullptr);

public slots:
    void FormShow();
    void languagecomboboxChange();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* languagecombobox = nullptr;
    QPushButton* Button1 = nullptr;
    LanguageSession& m_session;
    const Settings& m_settings;
};
