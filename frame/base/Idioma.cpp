/*
 * Fixes the default locale, then loads Qt's own translation once per process.
 */
#include "base/Idioma.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool Idioma::Preparar()
{
    const QLocale argentina(QLocale::Spanish, QLocale::Argentina);
    QLocale::setDefault(argentina);
    static QTranslator *qt = nullptr;
    if (qt) return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(argentina, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    // Kept only after a successful load, so a failed call is tried again the next time.
    qt = t;
    return true;
}
