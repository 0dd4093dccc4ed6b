// Writes the FAQ documents, one PDF per shipped language, into "<program folder>/FAQ/".
// Usage: make_faq_documents <program folder>

#include "CrossAnimations.h"
#include "FaqTexts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

// Title, introduction and questions are plain text and are escaped; answers are already HTML and
// go in unchanged, so a literal < or & in an answer must be written as an entity. Passing several
// strings to one arg() call fills the places in one go, so a "%3" inside a question is not
// replaced by the answer.
QString html(const FaqDocument& doc)
{
    QString out = QStringLiteral("<table width='100%'><tr><td width='70'><img src='cross.png' width='64' "
                                 "height='64'></td><td valign='middle'><h1>%1</h1></td></tr></table><p>%2</p>")
                      .arg(doc.title.toHtmlEscaped(), doc.introduction.toHtmlEscaped());
    int number = 1;
    for (const FaqEntry& entry : doc.entries)
        out += QStringLiteral("<h3>%1. %2</h3>%3").arg(number++).arg(entry.question.toHtmlEscaped(), entry.answer);
    return out;
}

bool writeDocument(const QString& fileName, const FaqDocument& doc, const QImage& logo)
{
    const QString temporary = fileName + QStringLiteral(".part");
    {
        // The inner block ends the writer's life before the file is measured and renamed below.
        QPdfWriter writer(temporary);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Quorvantel"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
        writer.setResolution(300);

        QTextDocument text;
        // The style sheet applies only to HTML set afterwards, so it must precede setHtml().
        text.setDefaultStyleSheet(QStringLiteral("h1 { color: #1a7f37; } h3 { color: #1a7f37; margin-top: 14px; } "
                                                 "p, li { font-size: 11pt; }"));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(11);
        text.setDefaultFont(font);
        // Registers the picture under the name that the img tag in html() uses, so no cross.png is
        // needed on disk; the two names must match.
        text.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("cross.png")), logo);
        text.setHtml(html(doc));
        text.print(&writer);
    }
    QFile written(temporary);
    // Printing returns no result, so the size serves as the check: a missing file counts as 0
    // bytes and fails like one of 999.
    if (written.size() < 1000) {
        written.remove();
        return false;
    }
    // QFile::rename does not overwrite, so an earlier document is removed first, and only once the
    // new one has passed the size check.
    QFile::remove(fileName);
    return QFile::rename(temporary, fileName);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_faq_documents PROGRAM_FOLDER\n");
        return 2;
    }
    QDir program(args.at(1));
    if (!program.mkpath(QStringLiteral("FAQ"))) {
        std::fprintf(stderr, "make_faq_documents: cannot create %s/FAQ\n", qPrintable(program.path()));
        return 1;
    }
    // Drawn once and shared by all the documents.
    const QImage logo = CrossAnimations::toCrossPicture(CrossAnimations::staticFrame(4));
    bool ok = true;
    for (const FaqDocument& doc : faqDocuments()) {
        const QString file = program.filePath(QStringLiteral("FAQ/") + doc.fileName);
        // A failed document is reported and the loop goes on; the exit code still becomes 1.
        if (!writeDocument(file, doc, logo)) {
            std::fprintf(stderr, "make_faq_documents: cannot write %s\n", qPrintable(file));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
