/*
 * Visibility follows from one index, m_panel: handing over the panels and showing the dialog both
 * end in updatePanels(), which skips null slots.
 */
#include "core/widgets/LanguagePanelDialog.h"

#include "core/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

LanguagePanelDialog::LanguagePanelDialog(const Settings& settings, const LanguagePanelOrder& order, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_order(order)
{
}

void LanguagePanelDialog::setLanguagePanels(const std::array<QWidget*, 4>& panels)
{
    m_panels = panels;
    updatePanels();
}

void LanguagePanelDialog::updatePanels()
{
    for (std::size_t i = 0; i < m_panels.size(); ++i)
        if (m_panels[i])
            m_panels[i]->setVisible(int(i) == m_panel);
}

void LanguagePanelDialog::FormShow()
{
    m_panel = languagePanel(m_settings.language(), m_order, m_panel);
    updatePanels();
}

void LanguagePanelDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // skipping them leaves the dialog where the user moved it.
    if (!event->spontaneous()) {
        FormShow();
        // Resize before moving, since rect() must already have the final size.
        adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}
