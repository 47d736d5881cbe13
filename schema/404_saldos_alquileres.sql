-- What each contract owes and when it last fell due, read by the contract
-- list, the start screen and the debt report for every contract at once.
--
-- The contract's balance reads only the payments that can owe something
-- instead of every payment ever made.
--
-- A paid payment without payments on account owes only when its total is
-- above what was paid with it; the partial index below keeps just those
-- rows (with every column the sum needs), so a contract fully paid costs
-- nothing. The payments that do have payments on account (interest left
-- unpaid can make even a fully paid one owe) are taken from those rows. The
-- two groups never overlap, and every payment left out owes 0, so each sum
-- is the one of V_SaldosPagosAlquiler; a contract owing nothing has no row
-- (readers join it with COALESCE(saldo, 0)).
DROP VIEW IF EXISTS V_SaldosAlquileres;

CREATE INDEX IX_PagosAlquilerEnc_Debe ON PagosAlquilerEnc(idAlquiler, pagado, total, aCuenta)
  WHERE pagado = 1 AND COALESCE(total, 0) > COALESCE(aCuenta, 0);

CREATE VIEW V_SaldosAlquileres AS
SELECT S.idAlquiler, SUM(S.saldo) AS saldo FROM (
  SELECT P.idAlquiler,
    SUM(CASE WHEN ROUND((COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0)) * 10000) >= 50
             THEN ROUND(COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0), 4)
             ELSE 0 END) AS saldo
  FROM PagosAlquilerEnc P
  LEFT JOIN (SELECT idPagoAlquiler, SUM(COALESCE(aCuenta, 0) - COALESCE(moraAlaFecha, 0)) AS neto
             FROM PagosACuentaDePagoAlquiler GROUP BY idPagoAlquiler) C ON C.idPagoAlquiler = P.idPago
  WHERE P.pagado = 1 AND COALESCE(P.total, 0) > COALESCE(P.aCuenta, 0)
  GROUP BY P.idAlquiler
  UNION ALL
  SELECT P.idAlquiler,
    SUM(CASE WHEN ROUND((COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0)) * 10000) >= 50
             THEN ROUND(COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0), 4)
             ELSE 0 END) AS saldo
  FROM (SELECT idPagoAlquiler, SUM(COALESCE(aCuenta, 0) - COALESCE(moraAlaFecha, 0)) AS neto
        FROM PagosACuentaDePagoAlquiler GROUP BY idPagoAlquiler) C
  JOIN PagosAlquilerEnc P ON P.idPago = C.idPagoAlquiler
  WHERE P.pagado = 1 AND COALESCE(P.total, 0) <= COALESCE(P.aCuenta, 0)
  GROUP BY P.idAlquiler) S
GROUP BY S.idAlquiler;

-- The latest paid due date of every contract (the other half of "in debt")
-- is read from the index alone.
CREATE INDEX IX_PagosAlquilerEnc_PagadoVto ON PagosAlquilerEnc(idAlquiler, pagado, fechaProxVto);
