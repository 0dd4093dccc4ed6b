/*
 * Connects the discovery's signals to a hidden list and to portDialogChoice; Button2Click() starts
 * the search and returns its outcome, while names and selection arrive through the signals.
 */
#include "link/widgets/TForm1.h"

#include <QListWidget>
#include <QVBoxLayout>

TForm1::TForm1(PortDiscovery& discovery, QWidget* parent)
    : QDialog(parent)
    , m_discovery(&discovery)
{
    build();
}

void TForm1::build()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    m_listBox = new QListWidget(this);
    m_listBox->setObjectName(QStringLiteral("ListBox1"));
    m_listBox->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_listBox);

    connect(m_discovery, &PortDiscovery::valueNamesListed, this, [this](const QStringList& names) {
        m_listBox->clear();
        m_listBox->addItems(names);
    });
    connect(m_discovery, &PortDiscovery::portSelected, this, &TForm1::applySelection);
}

PortDiscovery::Outcome TForm1::Button2Click()
{
    return m_discovery->discover();
}

void TForm1::applySelection(const PortDiscovery::Selection& selection)
{
    // A selection with a negative choice emits nothing, as the indices of the Port dialog start at
    // 0.
    if (selection.choice >= 0)
        emit portDialogChoice(selection.choice);
}
