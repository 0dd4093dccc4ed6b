#pragma once
#include "core/LanguagePanels.h"

#include <QDialog>

#include <array>

class Settings;

// A help dialog that carries one panel per language, stacked, each written in its own language,
// and shows only the panel of the current language. Each showing picks the panel again (another
// language keeps the panel shown last), fits the dialog to it and centres it on the screen.
class LanguagePanelDialog : public QDialog
{
    Q_OBJECT
protected:
    // Shows the panel of the current language; a window adds its own steps after this one.
    virtual void FormShow();

    // `order` names the panels' languages in their stacking order; the first panel shows until
    // a language picks another.
    LanguagePanelDialog(const Settings& settings, const LanguagePanelOrder& order, QWidget* parent);
    // The panels, once built, in the order's order.
    void setLanguagePanels(const std::array<QWidget*, 4>& panels);
    void showEvent(QShowEvent* event) override;
    const Settings& settings() const { return m_settings; }

private:
    void updatePanels();

    const Settings& m_settings;
    LanguagePanelOrder m_order;
    std::array<QWidget*, 4> m_panels {};
    int m_panel = 0; // the one panel shown
};
