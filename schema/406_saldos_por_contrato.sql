-- One payment's balance sums its own payments on account. The view groups
-- each payment with its rows on account, by the payment and its contract,
-- so a reader of one contract's (or one payment's) balances reaches that
-- contract's rows alone on both engines: the filter goes through the
-- grouping, where grouping every payment on account first made one
-- contract's debt grow with the whole database. The balance rule and the
-- columns are unchanged; the other payment columns follow the payment's key.
DROP VIEW IF EXISTS V_SaldosPagosAlquiler;

CREATE VIEW V_SaldosPagosAlquiler AS
SELECT P.idPago, P.idAlquiler, P.fechaProxVto,
  CASE WHEN COALESCE(P.pagado, 0) = 1
        AND ROUND((COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0)
                   - COALESCE(SUM(COALESCE(C.aCuenta, 0) - COALESCE(C.moraAlaFecha, 0)), 0)) * 10000) >= 50
       THEN ROUND(COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0)
                  - COALESCE(SUM(COALESCE(C.aCuenta, 0) - COALESCE(C.moraAlaFecha, 0)), 0), 4)
       ELSE 0 END AS saldo,
  P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.total, P.saldoUsadoCtaCte, P.pagado
FROM PagosAlquilerEnc P
LEFT JOIN PagosACuentaDePagoAlquiler C ON C.idPagoAlquiler = P.idPago
GROUP BY P.idPago, P.idAlquiler;
