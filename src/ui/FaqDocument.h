#pragma once
#include <QString>

// The FAQ document of a language in the program folder's "FAQ" folder; empty for a language
// without one (the name is compared exactly, as stored in the settings).
QString faqDocumentFor(const QString &language);
