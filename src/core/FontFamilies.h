#pragma once
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// The faces the windows are drawn in. Each family the windows and the text bitmaps ask for
// ("Comic Sans MS", "Arial", "Fixedsys") becomes one installed face that the program chooses,
// not the desktop's font preferences, so the windows look the same whatever other fonts are
// installed. Every family is resolved once, when the object is made. (Generic names such as
// "Monospace" are answered by the desktop's preferences: the windows do not ask for them.)
class FontFamilies
{
public:
    struct Choice {
        QString family; // as the windows ask for it
        QStringList faces; // the faces that stand for it, the first installed one wins
    };
    // The families the program asks for and the faces it draws them with.
    static const QList<Choice>& choices();
    static const QStringList& defaultFaces(); // the application's own face
    static constexpr int DefaultPointSize = 9;

    // installed: whether a face is installed (the font database, or a test's list).
    explicit FontFamilies(const std::function<bool(const QString& face)>& installed);
    // Over the application's font database.
    static FontFamilies installedFaces();

    // The face a family is drawn with: the family itself when it is installed, else its chosen
    // face, else the default face; empty when none of them is installed.
    QString face(const QString& family) const;
    QFont defaultFont() const;
    QString defaultFace() const { return m_defaultFace; }

    // Puts the choices in force for the application: every request for a family draws its face
    // (without a search through the desktop's preferences), and the default face is the
    // application's font. Call once, before the first window is made.
    void install() const;

private:
    QHash<QString, QString> m_faces; // family (lower case) -> face
    QString m_defaultFace;
};
