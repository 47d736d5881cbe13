#pragma once
// Free messages that receipts print. A message is printed on a tenant's
// receipt when it is active, its idInquilino is -1 (every tenant) or that
// tenant, and its idTipoInmueble is -1 (every type) or the property's type;
// an owner's receipt the same with idPropietario. A null idInquilino (or
// idPropietario) keeps it off that side's receipts.
#include "db/SentenciasActualizacion.h"
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace MensajesDeRecibos {
inline constexpr int LargoMensaje = 255;
inline const QString FaltaMensaje = QStringLiteral("Por favor indique el mensaje a mostrar en los recibos");

struct TMensaje {
    int idMensajeRecibo = 0;  // 0: a new message
    QString mensaje;
    bool enInquilinos = true; // "Mostrar en recibos de inquilinos"
    int idInquilino = -1;     // -1 every tenant
    bool enPropietarios = true;
    int idPropietario = -1;
    int idTipoInmueble = -1;
    bool activo = true;
};

// A new message as the add starts it: both sides, every person, every type, active.
inline TMensaje Nuevo() { return {}; }
// Empty when the message can be saved; else why not (blank, too long).
QString Validar(const TMensaje &m);
// The columns a message is stored in (an unchecked side is null).
QVariantMap ColumnasDeFila(const TMensaje &m);
// Writes the message (insert or update by id) and answers its id. A blank
// message raises EZupel(FaltaMensaje); an unchecked side stores null.
int Guardar(const TMensaje &m, QSqlDatabase db = {});
TMensaje Cargar(int idMensajeRecibo, QSqlDatabase db = {});
void Eliminar(int idMensajeRecibo, QSqlDatabase db = {});
// Every message of the company for the list, by text.
QList<TMensaje> Todos(QSqlDatabase db = {});

// The list window's query and the statements that write a row (the key is
// the engine's identity, left out of the insert).
QString SQLListado();
TSentenciasActualizacion Sentencias();
// The choices of the edit panel, each led by the "every one" entry (-1).
struct TOpcion {
    int id = -1;
    QString nombre;
};
QList<TOpcion> Inquilinos(QSqlDatabase db = {});
QList<TOpcion> Propietarios(QSqlDatabase db = {});
QList<TOpcion> TiposDeInmueble(QSqlDatabase db = {});

// The messages a tenant's (owner's) receipt prints, oldest first.
QStringList ParaInquilino(int idInquilino, int idTipoInmueble, QSqlDatabase db = {});
QStringList ParaPropietario(int idPropietario, int idTipoInmueble, QSqlDatabase db = {});
}
