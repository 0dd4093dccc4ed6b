/*
 * Builds the brightness window: two radio buttons in an outer box, three more in an inner one, and
 * two push buttons. The model holds the state and the window mirrors it. A toggled button writes
 * to the model, the model's changed signal leads to refresh(), and refresh() copies the checked
 * and enabled states back into the buttons. m_refreshing keeps that copying from being taken for a
 * choice of the user.
 */
#include "schedule/widgets/Tbrightform.h"

#include "kit/ControlKind.h"
#include "schedule/BrightnessModel.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

Tbrightform::Tbrightform(BrightnessModel& model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("brightform"));
    setWindowTitle(QStringLiteral("Luminosite"));
    setFixedSize(300, 220);

    GroupBox1 = markControl(new QGroupBox(QStringLiteral("Luminosite"), this), ControlKind::GroupBox, "GroupBox1");
    GroupBox1->setGeometry(8, 8, 284, 160);
    static const char* const names[]
        = { "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5" };
    static const char* const captions[] = { "Automatique", "Manuelle", "Faible", "Normale", "Forte" };
    GroupBox2 = new QGroupBox(GroupBox1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(130, 20, 146, 130);
    for (int i = 0; i < 5; ++i) {
        // Buttons 0 and 1 belong to the outer box, 2 to 4 to the inner one. Qt's auto-exclusion
        // works among siblings of one parent, so one button of each box can be checked at the same
        // time. Positions restart inside the inner box: i = 4 gives y = 14 + 2 * 36 = 86.
        QWidget* owner = i < 2 ? static_cast<QWidget*>(GroupBox1) : GroupBox2;
        auto* r = markControl(
            new QRadioButton(QString::fromLatin1(captions[i]), owner), ControlKind::RadioButton, names[i]);
        r->setGeometry(10, i < 2 ? 30 + i * 40 : 14 + (i - 2) * 36, i < 2 ? 116 : 126, 24);
        RadioButton[static_cast<size_t>(i)] = r;
        connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
            if (m_refreshing)
                return;
            m_model.setChecked(i, on);
            if (i == 0)
                m_model.applyAutomatic();
            else if (i == 1)
                m_model.applyManual();
        });
    }
    Button1 = markControl(new QPushButton(QStringLiteral("Valider"), this), ControlKind::Button, "Button1");
    Button1->setGeometry(40, 180, 100, 28);
    Button2 = markControl(new QPushButton(QStringLiteral("Quitter"), this), ControlKind::Button, "Button2");
    Button2->setGeometry(160, 180, 100, 28);
    connect(Button1, &QPushButton::clicked, this, &Tbrightform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);

    connect(&m_model, &BrightnessModel::changed, this, &Tbrightform::refresh);
    refresh();
}

void Tbrightform::refresh()
{
    m_refreshing = true;
    for (int i = 0; i < 5; ++i) {
        QRadioButton* r = RadioButton[static_cast<size_t>(i)];
        // Exclusive groups refuse to clear their checked button from code: switch it off alone.
        r->setAutoExclusive(false);
        r->setChecked(m_model.radio(i).checked);
        r->setAutoExclusive(true);
        r->setEnabled(m_model.radio(i).enabled);
    }
    m_refreshing = false;
}

void Tbrightform::Button1Click()
{
    m_model.save();
}
