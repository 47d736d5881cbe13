-- The balance of each tenant payment also carries the payment columns its
-- readers take with it, so a reader of every payment with its balance (the
-- debt of all contracts) reads the payments once instead of joining the
-- payments to a view that reads them again. The balance rule is unchanged.
DROP VIEW IF EXISTS V_SaldosPagosAlquiler;

CREATE VIEW V_SaldosPagosAlquiler AS
SELECT P.idPago, P.idAlquiler, P.fechaProxVto,
  CASE WHEN COALESCE(P.pagado, 0) = 1
        AND ROUND((COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0)) * 10000) >= 50
       THEN ROUND(COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0), 4)
       ELSE 0 END AS saldo,
  P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.total, P.saldoUsadoCtaCte, P.pagado
FROM PagosAlquilerEnc P
LEFT JOIN (SELECT idPagoAlquiler, SUM(COALESCE(aCuenta, 0) - COALESCE(moraAlaFecha, 0)) AS neto
           FROM PagosACuentaDePagoAlquiler GROUP BY idPagoAlquiler) C ON C.idPagoAlquiler = P.idPago;
