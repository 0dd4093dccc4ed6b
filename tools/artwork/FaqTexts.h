#pragma once
#include <QString>
#include <QVector>

// The questions and answers of the FAQ documents, one set per shipped language.
struct FaqEntry {
    QString question;
    QString answer; // simple HTML: paragraphs, <b>, <ul><li>
};

struct FaqDocument {
    QString fileName; // inside "FAQ/"
    QString title;
    QString introduction;
    QVector<FaqEntry> entries;
};

QVector<FaqDocument> faqDocuments();
