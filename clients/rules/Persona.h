#pragma once
// TPersona: a person of the register as the rest of the program passes it
// around (owner of a property, tenant of a contract, the picked person), and
// the person's current-account balances. A person has no stored kind: the
// roles (TiposPersona) are worked out from the tables that point to it.
#include "base/Currency.h"
#include <QString>

class QSqlRecord;

class TPersona {
public:
    int idPersona = 0;
    int idPais = 0;
    int idProvincia = 0;  // -1 when the row has none
    int idLocalidad = 0;  // -1 when the row has none
    QString Nombre;
    QString Direccion;
    QString Telefonos;
    QString CUIT;
    QString email;
    QString celular;
    QString idCondIVA;
    bool enteFiscal = false;

    // Copies every field (the copy owns nothing shared with the source).
    void Asignar(const TPersona &otra) { *this = otra; }
    // From a row of Personas, V_Propietarios or V_Inquilinos (names without
    // regard to case; null ids -1, null texts empty, null flag false).
    void CargarDesdeQuery(const QSqlRecord &fila);
    // The person of the current company with that id. Raises EZupel
    // "No se encontró la persona ..." for an id of nobody or of another company.
    void Cargar(int id);

    // Balance of the person's current account for a contract or a
    // condominium: credits ('E') minus every other kind; 0 without movements.
    Currency GetSaldoCtaCteDeAlquiler(int idAlquiler) const;
    Currency GetSaldoCtaCteDeConsorcio(int idConsorcio) const;

    // The twelve columns, as a SELECT list (for queries over Personas or a view).
    static QString Columnas(const QString &alias = {});

private:
    Currency Saldo(const QString &columna, int id) const;
};
