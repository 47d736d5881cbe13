#pragma once
// The data behind the settings dialog: the company's own row of Empresa and
// the part of its Parametros row that the company and system tabs edit.
// No widgets here: the dialog shows and takes the values, this class checks
// and writes them.
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TFDMParametros {
public:
    TFDMParametros() = default;
    virtual ~TFDMParametros() = default;

    // Reads the rows (Nulls replaced by the defaults the session uses) and
    // the VAT condition list; opens the country list of TDM.
    virtual void Abrir();

    // Column -> value; the dialog reads and writes these.
    QVariantMap qEmpresa;
    QVariantMap qParametros;
    QList<QPair<QString, QString>> qCondIva; // code, description

    // Passwords of the transfer settings. Never loaded in the clear: the
    // dialog sets a new value only when the user typed one (an empty text
    // removes the stored one); nullopt keeps what is stored.
    std::optional<QString> nuevaClaveFtp;
    std::optional<QString> nuevaClaveSmtp;
    bool HayClaveFtp() const { return !m_claveFtp.isEmpty(); }
    bool HayClaveSmtp() const { return !m_claveSmtp.isEmpty(); }

    // Validation lines ("» ..."); empty when the rows can be saved.
    virtual QStringList GetErrores() const;
    // Writes both rows; runs inside the caller's transaction and raises
    // EZupel on failure.
    virtual void Guardar();

    static const QStringList ColumnasEmpresa;
    static const QStringList ColumnasParametros;

    // UPDATE of the company's row of `tabla` with the given columns; for
    // Parametros a missing row is created first. Raises EZupel.
    static void ActualizarFilaEmpresa(const QString &tabla, const QVariantMap &valores, bool crearSiFalta);
    // The company's Parametros row with every column read through the
    // defaults of the session's settings.
    static QVariantMap LeerParametros(const QStringList &columnas);

private:
    QString m_claveFtp, m_claveSmtp;           // as stored (normally encrypted)
    QString m_rutaInstalacion, m_rutaBackup;   // as loaded, to check only what was typed
};
