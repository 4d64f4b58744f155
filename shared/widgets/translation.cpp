/*
 * Installs the translators for the chosen language and words file sizes through them. The kit's
 * catalogue goes in first; for Russian, Qt's own follows, wrapped in a translator that fills gaps
 * in the file-type texts from a small table. Sizes are translated when asked for, so the catalogue
 * must be installed by then.
 */
#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translation {

namespace {

// Qt's Russian catalogue, completed: it has no entries for the file-type texts of the
// file dialogs' list (the "Тип" column), so every folder there would read "Folder".
// Where the catalogue has a text, it wins.
class QtRussian : public QTranslator {
public:
    using QTranslator::QTranslator;

    [[nodiscard]] QString translate(const char* context, const char* sourceText,
                                    const char* disambiguation, int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            text = fileTypeText(sourceText);
        return text;
    }

private:
    static QString fileTypeText(const char* sourceText) {
        static constexpr struct {
            const char* source;
            const char* russian;
        } texts[] = {
            {"Folder", "Папка"}, {"File Folder", "Папка"}, {"Drive", "Диск"},
            {"File", "Файл"},    {"%1 File", "Файл %1"},   {"Shortcut", "Ярлык"},
        };
        for (const auto& text : texts)
            if (qstrcmp(sourceText, text.source) == 0)
                return QString::fromUtf8(text.russian);
        // A null string tells Qt that this translator has no text: it asks the next one installed
        // and in the end shows the source text.
        return {};
    }
};

} // namespace

bool installQtRussian(QCoreApplication& application) {
    // Installing does not pass ownership, so the application is made the parent and the translator
    // lives as long as it does; one that fails to load is deleted at once.
    auto* translator = new QtRussian(&application);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void install(QCoreApplication& application, Language::Interface language) {
    Language::installCatalogue(application, language);
    if (language == Language::Interface::Russian)
        installQtRussian(application);
}

QString fileSizeText(qint64 bytes) {
    static constexpr const char* units[] = {
        QT_TRANSLATE_NOOP("FileSizes", "%1 КБ"),
        QT_TRANSLATE_NOOP("FileSizes", "%1 МБ"),
        QT_TRANSLATE_NOOP("FileSizes", "%1 ГБ"),
        QT_TRANSLATE_NOOP("FileSizes", "%1 ТБ"),
    };
    if (bytes < 1024)
        return QCoreApplication::translate("FileSizes", "%1 байт").arg(bytes);
    double value = double(bytes) / 1024;
    std::size_t unit = 0;
    // Stops at the last unit, so larger sizes stay in terabytes. For 1572864 bytes the value
    // starts at 1536 in the first unit, is divided once to 1.5, and is shown with two decimals in
    // the second.
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    return QCoreApplication::translate("FileSizes", units[unit])
        .arg(QLocale::system().toString(value, 'f', 2));
}

} // namespace Translation
