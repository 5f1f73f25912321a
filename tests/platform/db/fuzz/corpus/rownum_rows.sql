select t.n, count(*) from (select 1 n from dual union all select 2 from dual) t
where rownum <= 3 and (t.n, 1) in ((1, 1), (2, :A))
group by t.n having count(*) > 0 order by 1
