#pragma once
// One row being edited by a window: its values by field name (names compared
// without regard to case, since PostgreSQL gives result names in lower case),
// the values it had when the edit began, and its state. Data-aware controls
// show and write its fields; a save binds its values to the window's
// statements: ":campo" is the new value, ":OLD_campo" the one it had.
#include <QMetaType>
#include <QObject>
#include <QSqlRecord>
#include <QVariantMap>
#include <QVector>

class TConsulta;

class TRegistro : public QObject {
    Q_OBJECT
public:
    enum class TEstado { Inactivo, Insertando, Editando };

    explicit TRegistro(QObject *parent = nullptr);

    // A new row: every field of `campos` Null.
    void Insertar(const QSqlRecord &campos);
    // An existing row: the fields of `campos` with the values of `valores`.
    void Editar(const QSqlRecord &campos, const QVariantMap &valores);
    // Drops the pending row (the edit is abandoned or was saved).
    void Cancelar();

    TEstado Estado() const { return m_estado; }
    bool EnEdicion() const { return m_estado != TEstado::Inactivo; }
    bool TieneCampo(const QString &campo) const { return Indice(campo) >= 0; }
    QVariant Valor(const QString &campo) const;
    QVariant ValorOriginal(const QString &campo) const;
    // An empty text is stored as Null (a text of blanks stays as typed); a
    // text typed into an integer field is stored as a number when it reads as
    // one, and as Null when it is blank.
    void SetValor(const QString &campo, const QVariant &valor);
    void AsignarValores(const QVariantMap &valores);
    QVariantMap Valores() const;
    // Binds every parameter the statement names (":campo", ":OLD_campo").
    void Enlazar(TConsulta &consulta, const QString &sql) const;
    // The table the row is written to: the boxes bound to its fields take
    // no more than their columns hold (widgets/LargoTexto.h).
    void SetTabla(const QString &tabla) { m_tabla = tabla; }
    const QString &Tabla() const { return m_tabla; }

signals:
    // A field changed (empty name: the whole row was replaced).
    void Cambiado(const QString &campo);
    void EstadoCambiado();

private:
    int Indice(const QString &campo) const;
    void Cargar(const QSqlRecord &campos, const QVariantMap &valores, TEstado estado);

    TEstado m_estado = TEstado::Inactivo;
    QString m_tabla;
    QStringList m_nombres;
    QVector<QMetaType> m_tipos;
    QVector<QVariant> m_valores;
    QVector<QVariant> m_originales;
};
