#pragma once
// A message service for tests: each expected box is queued with its answer;
// a box nobody expected fails the test, and so does an expectation left over.
#include "widgets/Mensajes.h"
#include <QList>

class TMensajesGuionados : public IServicioMensajes {
public:
    struct TEsperado {
        TTipo tipo;
        QString contiene; // part of the text the box must show ("" = any)
        int respuesta = 0; // Confirmar: 1 yes, 0 no; Elegir: index
        QString archivo;   // file dialogs
    };
    TMensajesGuionados &Esperar(TTipo tipo, const QString &contiene = {}, int respuesta = 0, const QString &archivo = {});
    void Mostrar(TTipo tipo, const QString &titulo, const QString &texto) override;
    bool Confirmar(const QString &titulo, const QString &texto) override;
    int Elegir(const QString &titulo, const QString &texto, const QStringList &botones) override;
    QString ElegirArchivo(TTipo tipo, const QString &titulo, const QString &carpeta, const QString &filtro) override;

    QStringList mostrados; // every text shown, in order
    QStringList titulos;   // the title of every box, in order
    QString fallo;         // the first unexpected box
    bool Completo() const { return m_esperados.isEmpty() && fallo.isEmpty(); }

private:
    TEsperado Siguiente(TTipo tipo, const QString &texto);
    QList<TEsperado> m_esperados;
};

// Installs a scripted service for one scope and checks it at the end.
class TGuion {
public:
    TGuion();
    ~TGuion();
    TMensajesGuionados &operator->() { return *m_servicio; }
    TMensajesGuionados &s() { return *m_servicio; }
    std::shared_ptr<TMensajesGuionados> m_servicio;

private:
    std::shared_ptr<IServicioMensajes> m_previo;
};
