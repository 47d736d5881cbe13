-- The tables of contracts and payments kept through their parent row carry
-- their parent's agency on the shared server: an agency's reads of them
-- (the debts, the contract list, a payment's lines) check each row's own
-- agency instead of looking its parent up. Parents before their children.
AISLAR AjustesDeAlquiler POR idAlquiler EN Alquileres(idAlquiler) CON SU EMPRESA;
AISLAR GarantiasDeAlquiler POR idAlquiler EN Alquileres(idAlquiler) CON SU EMPRESA;
AISLAR BonificacionesDeAlquiler POR idAlquiler EN Alquileres(idAlquiler) CON SU EMPRESA;
AISLAR HistorialRenegociaciones POR idAlquiler EN Alquileres(idAlquiler) CON SU EMPRESA;
AISLAR titularidadDeServicios POR idAlquiler EN Alquileres(idAlquiler) CON SU EMPRESA;
AISLAR AlarmasDeAlquiler POR idAlquiler EN Alquileres(idAlquiler) CON SU EMPRESA;
AISLAR RescisionesAlquilerEnc POR idAlquiler EN Alquileres(idAlquiler) CON SU EMPRESA;
AISLAR RescisionesAlquilerDet POR idRescision EN RescisionesAlquilerEnc(idRescision) CON SU EMPRESA;
AISLAR PagosAlquilerDet POR idPagoAlquiler EN PagosAlquilerEnc(idPago) CON SU EMPRESA;
AISLAR PagosAlquilerPropDet POR idPagoAlquilerProp EN PagosAlquilerPropEnc(idPago) CON SU EMPRESA;
