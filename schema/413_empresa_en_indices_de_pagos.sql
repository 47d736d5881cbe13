-- A contract's payments read from an index alone (its last instalment, its
-- last due date, its balance) must find each payment's agency there too:
-- on the shared server an agency's login checks it on every payment read,
-- and an index without it sends the server to every payment's row (eighty
-- visits for a contract of eighty months) where the index answered alone.
DROP INDEX IX_PagosAlquilerEnc_Deuda;
CREATE INDEX IX_PagosAlquilerEnc_Deuda ON PagosAlquilerEnc(idAlquiler, pagado, NroPago, NroPagoHasta, NroMesPagado,
  AnioPagado, fechaProxVto, idPago, idEmpresa);
DROP INDEX IX_PagosAlquilerEnc_NroPago;
CREATE INDEX IX_PagosAlquilerEnc_NroPago ON PagosAlquilerEnc(idAlquiler, NroPago, idEmpresa);
DROP INDEX IX_PagosAlquilerEnc_PagadoVto;
CREATE INDEX IX_PagosAlquilerEnc_PagadoVto ON PagosAlquilerEnc(idAlquiler, pagado, fechaProxVto, idEmpresa);
DROP INDEX IX_PagosAlquilerEnc_Saldo;
CREATE INDEX IX_PagosAlquilerEnc_Saldo ON PagosAlquilerEnc(idAlquiler, pagado, total, aCuenta, idPago, idEmpresa);
