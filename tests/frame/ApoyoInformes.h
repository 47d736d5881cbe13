#pragma once
// Shared by the printing tests: a scripted message service that also keeps
// the folder each file dialog started in, and poppler's text of a PDF
// (ImpresoEnPdf.h, with the checks of printed amounts).
#include "ImpresoEnPdf.h"
#include "MensajesGuionados.h"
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
