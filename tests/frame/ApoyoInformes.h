#pragma once
// Shared by the printing tests: a scripted message service that also keeps
// the folder each file dialog started in, and poppler's text of a PDF.
#include "MensajesGuionados.h"
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class TMensajesConCarpeta : public TMensajesGuionados {
public:
    QStringList carpetas; // initial path of every file dialog, in order
    QString ElegirArchivo(TTipo tipo, const QString &titulo, const QString &carpeta, const QString &filtro) override
    {
        carpetas << carpeta;
        return TMensajesGuionados::ElegirArchivo(tipo, titulo, carpeta, filtro);
    }
};

// Installs a TMensajesConCarpeta for one scope; a box nobody expected, or an
// expected one never shown, fails the test.
class TGuionConCarpeta {
public:
    TGuionConCarpeta() : m(std::make_shared<TMensajesConCarpeta>()) { m_previo = Mensajes::Instalar(m); }
    ~TGuionConCarpeta()
    {
        Mensajes::Instalar(m_previo);
        if (!m->fallo.isEmpty()) QTest::qFail(qPrintable(m->fallo), __FILE__, __LINE__);
        else if (!m->Completo()) QTest::qFail("Quedaron cajas esperadas sin mostrar", __FILE__, __LINE__);
    }
    std::shared_ptr<TMensajesConCarpeta> m;

private:
    std::shared_ptr<IServicioMensajes> m_previo;
};

// Runs a poppler tool; its standard output, or a failure that says what is missing.
inline QString Poppler(const QString &programa, const QStringList &args)
{
    const QString ruta = QStringLiteral("/usr/bin/") + programa;
    if (!QFileInfo::exists(ruta)) {
        QTest::qFail(qPrintable(ruta + QStringLiteral(" no está instalado (paquete poppler-utils).")), __FILE__, __LINE__);
        return {};
    }
    QProcess p;
    p.start(ruta, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        QTest::qFail(qPrintable(programa + QStringLiteral(" falló: ") + QString::fromUtf8(p.readAllStandardError())), __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF as poppler extracts it (pages end in a form feed).
inline QString TextoDePdf(const QString &pdf) { return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}); }
inline QString InfoDePdf(const QString &pdf) { return Poppler(QStringLiteral("pdfinfo"), {pdf}); }
