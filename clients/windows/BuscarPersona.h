#pragma once
// TFBuscarPersona: the person picker of every window that needs a person,
// narrowed to a role ("ALL", "PROP", "INQ"); it also looks a person up by id
// without showing itself. The chosen person is Persona().
#include "base/CapaVentanas.h"
#include "widgets/FormBaseBuscar.h"
#include "clients/rules/Persona.h"

class QToolButton;

class TFBuscarPersona : public TFFormBaseBuscar {
    Q_OBJECT
public:
    explicit TFBuscarPersona(QWidget *parent = nullptr);

    void SetTipoPersona(const QString &codigo);
    QString TipoPersona() const { return m_tipoPersona; }
    void OcultarAgregarPersona();
    // The person of the current company with that id in the role of `codigo`
    // ("ALL": any; "PROP": owners; any other code: tenants). False, and
    // Persona() untouched, when there is none.
    bool BuscarPorId(int idPersona, const QString &codigo);
    const TPersona &Persona() const { return m_persona; }

    QToolButton *BAgregarPersona;
    QAction *AAgregarPersona;

    void AAceptarExecute() override;
    void AAgregarPersonaExecute();

protected:
    void AConfigurarBusquedaExecute() override;
    void AbrirTabla() override;

private:
    TPersona m_persona;
    QString m_tipoPersona;
};
