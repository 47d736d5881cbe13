#pragma once
// Small settings of a user or company that windows show and write outside
// the settings data module.
#include <QString>

// The agent's phone of a user (empty when none).
QString TelefonoAgente(int idUsuario);
// Writes it; joins the transaction open on the connection.
void GuardarTelefonoAgente(int idUsuario, const QString &telefono);
// Whether the company's users see the welcome window at start-up.
void GuardarMostrarBienvenida(int idEmpresa, bool mostrar);
