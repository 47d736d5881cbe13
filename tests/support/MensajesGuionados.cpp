/*
 * Plays a queue of expected boxes against the boxes the program really opens. Each override goes
 * through Siguiente, which records the text, takes the oldest expectation and hands back its
 * scripted answer. A mismatch is only noted in fallo, so the code under test runs on; TGuion
 * reports it when its scope ends.
 */
#include "MensajesGuionados.h"
#include <QTest>

TMensajesGuionados &TMensajesGuionados::Esperar(TTipo tipo, const QString &contiene, int respuesta, const QString &archivo)
{
    m_esperados.append({tipo, contiene, respuesta, archivo});
    return *this;
}

TMensajesGuionados::TEsperado TMensajesGuionados::Siguiente(TTipo tipo, const QString &texto)
{
    mostrados << texto;
    if (m_esperados.isEmpty()) {
        if (fallo.isEmpty()) fallo = QStringLiteral("Caja no esperada: ") + texto;
        // The neutral answer for an unexpected box: Confirmar turns the 0 into false, Elegir
        // returns index 0 and ElegirArchivo an empty name.
        return {tipo, {}, 0, {}};
    }
    TEsperado e = m_esperados.takeFirst();
    if (fallo.isEmpty() && (e.tipo != tipo || (!e.contiene.isEmpty() && !texto.contains(e.contiene))))
        fallo = QStringLiteral("Se esperaba «%1» y se mostró «%2»").arg(e.contiene, texto);
    return e;
}

void TMensajesGuionados::Mostrar(TTipo tipo, const QString &titulo, const QString &texto)
{
    titulos << titulo;
    Siguiente(tipo, texto);
}
bool TMensajesGuionados::Confirmar(const QString &titulo, const QString &texto)
{
    titulos << titulo;
    return Siguiente(TTipo::Confirmacion, texto).respuesta == 1;
}
int TMensajesGuionados::Elegir(const QString &titulo, const QString &texto, const QStringList &)
{
    titulos << titulo;
    return Siguiente(TTipo::Opciones, texto).respuesta;
}
QString TMensajesGuionados::ElegirArchivo(TTipo tipo, const QString &titulo, const QString &, const QString &)
{
    // A file dialog has no text, so its title is what contiene is matched against.
    return Siguiente(tipo, titulo).archivo;
}

TGuion::TGuion() : m_servicio(std::make_shared<TMensajesGuionados>()) { m_previo = Mensajes::Instalar(m_servicio); }

TGuion::~TGuion()
{
    Mensajes::Instalar(m_previo);
    if (!m_servicio->fallo.isEmpty()) QTest::qFail(qPrintable(m_servicio->fallo), __FILE__, __LINE__);
    else if (!m_servicio->Completo()) QTest::qFail("Quedaron cajas esperadas sin mostrar", __FILE__, __LINE__);
}
