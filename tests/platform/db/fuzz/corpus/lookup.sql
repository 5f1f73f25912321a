SELECT * FROM (
SELECT c.codigo_camara "Código", c.descricao "Câmara" FROM morva_mat.camara c
)
/* Clausula WHERE */
WHERE Upper("Câmara") LIKE '%X%'
/* Clausula ORDER BY */
ORDER BY "Código"