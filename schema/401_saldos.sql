-- What each tenant payment and each contract still owes, without late
-- interest (interest needs month arithmetic and ties-to-even rounding, which
-- live in the program). One text for both engines; the lists join these
-- views, never a function per row.
--
-- A payment owes total - aCuenta - (paid on account - interest paid on
-- account); total already has the current-account credit taken off. A
-- residue under half a cent owes nothing, so a payment left at 0.0049 never
-- blocks the next one; an unpaid guaranteed month (pagado = 0) owes nothing
-- here: it is a month owed, counted by the debt of months owed.
DROP VIEW IF EXISTS V_SaldosAlquileres;
DROP VIEW IF EXISTS V_SaldosPagosAlquiler;

CREATE VIEW V_SaldosPagosAlquiler AS
SELECT P.idPago, P.idAlquiler, P.fechaProxVto,
  CASE WHEN COALESCE(P.pagado, 0) = 1
        AND ROUND((COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0)) * 10000) >= 50
       THEN ROUND(COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0), 4)
       ELSE 0 END AS saldo
FROM PagosAlquilerEnc P
LEFT JOIN (SELECT idPagoAlquiler, SUM(COALESCE(aCuenta, 0) - COALESCE(moraAlaFecha, 0)) AS neto
           FROM PagosACuentaDePagoAlquiler GROUP BY idPagoAlquiler) C ON C.idPagoAlquiler = P.idPago;

-- One row per contract with payments; readers join it with COALESCE(saldo, 0).
CREATE VIEW V_SaldosAlquileres AS
SELECT idAlquiler, SUM(saldo) AS saldo FROM V_SaldosPagosAlquiler GROUP BY idAlquiler;
