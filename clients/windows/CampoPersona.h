#pragma once
// TCampoPersona: how a dialog holds a person by id: the id box, the picker
// button (with its function key) and labels with the person's name and
// phones (and, where a dialog shows it, the address). Leaving the box looks
// the id up in the dialog's role; an unknown id opens the picker, and a
// cancelled picker clears the field.
#include "base/CapaVentanas.h"
#include "clients/rules/Persona.h"
#include <QWidget>

class QLabel;
class QToolButton;
class TZupelEdit;
class TFBuscarPersona;

class TCampoPersona : public QWidget {
    Q_OBJECT
public:
    explicit TCampoPersona(QWidget *parent = nullptr);

    // The picker's title ("Buscar Propietario"...) and role code ("ALL", "PROP", "INQ").
    void SetTitulo(const QString &titulo) { m_titulo = titulo; }
    void SetTipoPersona(const QString &codigo) { m_tipo = codigo; }
    // The function key of the picker button (F2, F3...), window-wide.
    void SetAtajo(const QKeySequence &atajo);
    void MostrarDireccion(bool visible);

    // 0 when the field is empty.
    int IdPersona() const { return m_persona.idPersona; }
    const TPersona &Persona() const { return m_persona; }
    // Shows a person already known by id (nothing when it is not found).
    void SetIdPersona(int idPersona);
    void Limpiar();

    // The picker button; the text left in the box.
    void ABuscarExecute();
    void SalirDeLaCaja();

    TZupelEdit *EId;
    QToolButton *BBuscar;
    QAction *ABuscar;
    QLabel *LNombre, *LTelefonos, *LDireccion;

    static inline const QString Marcador = QStringLiteral("..............................");

signals:
    void Cambiado();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Mostrar(const TPersona &p);
    bool Elegir(); // the picker; true on a chosen person

    TPersona m_persona;
    QString m_titulo = QStringLiteral("Buscar Persona");
    QString m_tipo = QStringLiteral("ALL");
};
