#pragma once
#include <QString>

class ProgramFolder;

// The FAQ document of a language in the program folder's "FAQ" folder; empty for a language
// without one (the name is compared exactly, as stored in the settings).
QString faqDocumentFor(const ProgramFolder& folder, const QString& language);
