# Sourced: the deployment folder's nginx site as an operator installs it, moved
# to loopback ports and a scratch folder, with a throw-away certificate. Used
# by the deployment test and the large-table benchmark.

# install_deploy_site DEPLOY_DIR WORK HTTP_PORT HTTPS_PORT UPSTREAM1 UPSTREAM2 UPSTREAM3 [HTTP_CONF]
# writes WORK/nginx.conf: the site with its three upstream ports replaced,
# logs and cache in WORK, and HTTP_CONF added to its http block.
install_deploy_site() {
  local deploy=$1 work=$2 http_port=$3 https_port=$4 up1=$5 up2=$6 up3=$7 extra=${8:-} file
  openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=hiscore.veldrin.example \
    -keyout "$work/privkey.pem" -out "$work/fullchain.pem" 2>/dev/null
  for file in veldrin-scores.nginx veldrin-scores-site.conf veldrin-scores-proxy.conf \
    veldrin-scores-headers.conf; do
    sed -e "s|/etc/nginx/snippets/|$work/|g" \
        -e "s|/var/cache/nginx/|$work/|g" \
        -e "s|/etc/letsencrypt/live/hiscore.veldrin.example/|$work/|g" \
        -e "s|/var/log/nginx/|$work/|g" \
        -e "s|listen 80;|listen 127.0.0.1:$http_port;|" \
        -e "s|listen 443 ssl http2;|listen 127.0.0.1:$https_port ssl http2;|" \
        -e '/listen \[::\]/d' \
        -e "s|127.0.0.1:8113|127.0.0.1:$up1|" \
        -e "s|127.0.0.1:8114|127.0.0.1:$up2|" \
        -e "s|127.0.0.1:8115|127.0.0.1:$up3|" \
        "$deploy/$file" >"$work/$file"
  done
  cat >"$work/nginx.conf" <<CONF
pid $work/nginx.pid;
error_log $work/error.log;
events {}
http {
  include /etc/nginx/mime.types;
  client_body_temp_path $work/body;
  proxy_temp_path $work/proxy;
  fastcgi_temp_path $work/fastcgi;
  uwsgi_temp_path $work/uwsgi;
  scgi_temp_path $work/scgi;
  access_log $work/other.access.log;
  include $work/veldrin-scores.nginx;
  $extra
}
CONF
}
