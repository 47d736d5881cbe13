#pragma once
// One statement read forward on a reading connection of its own (Lectores),
// so the program's connection stays free for what is read alongside it (a
// printout's per-chunk statements, a save). Inside an open transaction it
// reads on the program's connection, to see the transaction's rows. Handed
// back before its last row, the statement is cancelled, not read to its end.
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class TPlantillaSQL;

class TLecturaAdelante {
public:
    // Runs `sql` with the values of its parameters (names compared without
    // regard to case). A failure raises EZupel: `error`, then the engine's text.
    TLecturaAdelante(const QString &sql, const QVariantMap &valores, const QString &error);
    // Runs a template's final text (its filter and order over `columnas`)
    // with the template's values.
    TLecturaAdelante(const TPlantillaSQL &plantilla, const QStringList &columnas, const QString &error);
    ~TLecturaAdelante();
    TLecturaAdelante(const TLecturaAdelante &) = delete;
    TLecturaAdelante &operator=(const TLecturaAdelante &) = delete;

    // Moves to the next row; false after the last one.
    bool Siguiente();
    QVariant Valor(int columna) const;
    QSqlRecord Registro() const;
    // The row, its column names in lower case (one engine gives them as
    // written, the other in lower case).
    QVariantMap Fila() const;

private:
    struct TEstado;
    std::unique_ptr<TEstado> d;
};
