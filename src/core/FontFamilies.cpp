#include "core/FontFamilies.h"

#include <QFontDatabase>
#include <QGuiApplication>

const QList<FontFamilies::Choice>& FontFamilies::choices()
{
    // Comic Neue (Debian fonts-comic-neue) is the freely licensed face closest to Comic Sans;
    // Liberation Sans (fonts-liberation2) has Arial's widths; DejaVu Sans Mono
    // (fonts-dejavu-core) stands for the fixed-pitch faces.
    static const QList<Choice> table {
        { QStringLiteral("Comic Sans MS"), { QStringLiteral("Comic Neue") } },
        { QStringLiteral("Arial"), { QStringLiteral("Liberation Sans") } },
        { QStringLiteral("Fixedsys"), { QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono") } },
    };
    return table;
}

const QStringList& FontFamilies::defaultFaces()
{
    static const QStringList faces { QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans") };
    return faces;
}

FontFamilies::FontFamilies(const std::function<bool(const QString& face)>& installed)
{
    for (const QString& face : defaultFaces())
        if (installed(face)) {
            m_defaultFace = face;
            break;
        }
    for (const Choice& choice : choices()) {
        QString chosen;
        if (installed(choice.family))
            chosen = choice.family;
        for (int i = 0; chosen.isEmpty() && i < choice.faces.size(); ++i)
            if (installed(choice.faces.at(i)))
                chosen = choice.faces.at(i);
        m_faces.insert(choice.family.toLower(), chosen.isEmpty() ? m_defaultFace : chosen);
    }
}

FontFamilies FontFamilies::installedFaces()
{
    // The font database's own names only: hasFamily() would also accept a family that the
    // desktop's preferences answer with another face.
    const QStringList installed = QFontDatabase::families();
    return FontFamilies([&installed](const QString& face) { return installed.contains(face, Qt::CaseInsensitive); });
}

QString FontFamilies::face(const QString& family) const
{
    return m_faces.value(family.toLower(), m_defaultFace);
}

QFont FontFamilies::defaultFont() const
{
    QFont font = QGuiApplication::font();
    if (!m_defaultFace.isEmpty())
        font.setFamilies({ m_defaultFace });
    font.setPointSize(DefaultPointSize);
    return font;
}

void FontFamilies::install() const
{
    // A family that is not installed is looked up in Qt's table of substitutes before the
    // desktop is asked for a look-alike, so the chosen face is what every request draws.
    for (const Choice& choice : choices()) {
        const QString chosen = face(choice.family);
        QFont::removeSubstitutions(choice.family);
        if (!chosen.isEmpty() && chosen != choice.family)
            QFont::insertSubstitution(choice.family, chosen);
    }
    QGuiApplication::setFont(defaultFont());
}
