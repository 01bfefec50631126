#include "dictinfo/lost_column_query.h"

#include "frame/statement_text.h"

namespace velmora::dictinfo {

std::string BuildLostColumnQuery(std::string_view table_name) {
  const std::string name = frame::SqlText(table_name);
  return "select st.name as tablename,dt.id as tableid,dt.name as username,sf.name as fieldname,sf.xtype as "
         "type,sf.length as length,sf.xscale as scale,stype.name as typename "
         "from sysobjects st inner join hrms_tables dt on lower(st.name)=lower(dt.sys_table_name)  and "
         "(dt.isview=0 or dt.isview is null) inner join hrms_tablecategorymembers m on dt.id=m.tableid and "
         "m.categoryid='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}' inner join syscolumns sf on st.id=sf.id inner "
         "join systypes stype on sf.xtype=stype.xusertype "
         "where st.name='" +
         name +
         "' and lower(sf.name) not in( select lower(df.sys_field_name_) from sysobjects st inner join "
         "hrms_tables dt on st.name=dt.sys_table_name and (dt.isview=0 or dt.isview is null) inner join "
         "hrms_tablecategorymembers m on dt.id=m.tableid and m.categoryid='{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}' "
         "inner join hrms_fields df on dt.id=df.tableid where st.name='" +
         name + "')";
}

}  // namespace velmora::dictinfo
