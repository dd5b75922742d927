"""The title's campaign layouts (assets/UI): the chapter screen, the stage list,
the chest shop and the unit collection; and their language rows: the titles and
stories of the 36 campaign stages (a story of its own each), the chapter,
difficulty and collection texts.

Called by make_assets.py; every widget name here is one the title looks up.
Sizes are for the 2368 x 1334 design screen; the title centres each popup.
"""
import os

from hud_layouts import TEXTS as HUD_TEXTS
from hud_layouts import box, write_layouts
from title_layouts import BOX, blocker, button, image, label, plain, popup, red_dot

CHAPTERS = 3
STAGES = 12

# Stage titles past those the battle menu's slot lists already name ("stage title 0" .. "25").
LATER_TITLES = {
    26: ("The Frozen Pass", "얼어붙은 고개", "Le col gelé"),
    27: ("Khalan's Shadow", "칼란의 그림자", "L'ombre de Khalan"),
    28: ("The Sunken Temple", "가라앉은 신전", "Le temple englouti"),
    29: ("Ember Plains", "불씨 평원", "Les plaines de braise"),
    30: ("The Broken Crown", "부서진 왕관", "La couronne brisée"),
    31: ("Storm Watch", "폭풍 감시탑", "La tour des tempêtes"),
    32: ("The Black Forest", "검은 숲", "La forêt noire"),
    33: ("Siege of Khalan", "칼란 공성전", "Le siège de Khalan"),
    34: ("The Throne Room", "왕좌의 방", "La salle du trône"),
    35: ("Moss and Stone", "이끼와 돌", "Mousse et pierre"),
}

# The story of each stage, told on its stage-ready scroll under the stage's title (english, korean, french).
# The scroll wraps them; they keep to the glyph atlas's characters in English (no semicolons or double quotes).
STAGE_STORIES = [
    # The humans: the border under the wizard's dead and the orcs he stirs up.
    ("The dead are walking and the border has no army. Build farms to feed your people, raise a barracks and train "
     "your first swordsmen. The orcs across the field are watching, but they will not strike yet.",
     "죽은 자들이 걷기 시작했지만 국경에는 군대가 없습니다. 농장을 지어 백성을 먹이고, 병영을 세워 첫 검사들을 훈련하세요. "
     "들판 너머의 오크들이 지켜보고 있지만, 아직은 공격하지 않을 것입니다.",
     "Les morts se relèvent et la frontière n'a pas d'armée. Bâtissez des fermes pour nourrir les vôtres, élevez une "
     "caserne et entraînez vos premiers épéistes. Les orcs de l'autre côté du champ vous observent, mais ils "
     "n'attaqueront pas encore."),
    ("An orc scouting party has crossed onto the border farms. Your castle guard is already fighting at the fence. "
     "Send help quickly, then push on and burn the camp they came from.",
     "오크 정찰대가 국경 농장으로 넘어왔습니다. 성의 경비병들이 이미 울타리에서 싸우고 있습니다. "
     "어서 지원군을 보내고, 그들이 나온 진영까지 밀고 가 불태우세요.",
     "Une patrouille orque a franchi les fermes de la frontière. La garde du château se bat déjà à la clôture. "
     "Envoyez vite des renforts, puis avancez et brûlez le camp d'où ils viennent."),
    ("The woodcutters came back pale: something huge is tearing up the trees deep in the woods. A troll guards the "
     "orc camp now, and arrows barely scratch it. Gather a strong army before you face it.",
     "나무꾼들이 창백한 얼굴로 돌아왔습니다. 숲 깊은 곳에서 거대한 무언가가 나무를 뽑아 대고 있다고 합니다. "
     "이제 트롤이 오크 진영을 지키고 있으며, 화살로는 흠집도 나지 않습니다. 맞서기 전에 튼튼한 군대를 모으세요.",
     "Les bûcherons sont revenus livides : quelque chose d'énorme arrache les arbres au fond des bois. Un troll garde "
     "désormais le camp orque, et les flèches l'égratignent à peine. Rassemblez une armée solide avant de l'affronter."),
    ("Behind old walls the wizard keeps pens full of the dead, and one by one their gates are breaking. There is no "
     "reaching him through them. Hold your castle until the relief column comes.",
     "마법사는 낡은 성벽 뒤 우리에 죽은 자들을 가두어 두었고, 그 문들이 하나씩 부서지고 있습니다. "
     "그곳을 뚫고 그에게 닿을 길은 없습니다. 지원군이 올 때까지 성을 지키세요.",
     "Derrière de vieux murs, le sorcier garde des enclos pleins de morts, et leurs portes cèdent une à une. "
     "Impossible de l'atteindre en passant par là. Tenez votre château jusqu'à l'arrivée des renforts."),
    ("The only ford for miles lies between your camp and the orcs. Lose no building while your soldiers cross, then "
     "break the orc camp on the far bank.",
     "수십 리 안에 하나뿐인 여울이 당신의 진영과 오크 사이에 있습니다. 병사들이 강을 건너는 동안 건물을 하나도 잃지 마세요. "
     "그리고 건너편 강가의 오크 진영을 무너뜨리세요.",
     "Le seul gué à des lieues à la ronde sépare votre camp des orcs. Ne perdez aucun bâtiment pendant que vos "
     "soldats traversent, puis brisez le camp orque sur l'autre rive."),
    ("Smoke rises from the hill where the orcs have built a farm of their own. A fed army is a growing army. Guard "
     "your buildings, climb the hill and leave nothing on it standing.",
     "오크들이 직접 농장을 세운 언덕에서 연기가 피어오릅니다. 배부른 군대는 자라나는 군대입니다. "
     "건물을 지키며 언덕에 올라 아무것도 남기지 마세요.",
     "De la fumée monte de la colline où les orcs ont bâti leur propre ferme. Une armée nourrie est une armée qui "
     "grandit. Protégez vos bâtiments, gravissez la colline et n'y laissez rien debout."),
    ("The old mine has not seen a miner in years, but its gold still runs deep. The orcs want it for their war chest. "
     "Take the mine, keep your workers digging and pay for the army that will drive them out.",
     "오래된 광산에는 몇 해 동안 광부가 없었지만, 금맥은 아직 깊습니다. 오크들은 전쟁 자금을 위해 그것을 노립니다. "
     "광산을 차지하고 일꾼들이 계속 캐게 하여, 그들을 몰아낼 군대를 마련하세요.",
     "La vieille mine n'a pas vu de mineur depuis des années, mais son or court encore profond. Les orcs le veulent "
     "pour financer leur guerre. Prenez la mine, faites creuser vos ouvriers et payez l'armée qui les chassera."),
    ("Orcs see in the dark. Your sentries do not. Build towers, light the walls and keep the watch sharp all night. "
     "When dawn comes, take the fight to their camp.",
     "오크는 어둠 속에서도 보지만, 당신의 보초들은 그렇지 못합니다. 탑을 세우고 성벽에 불을 밝혀 밤새 경계를 늦추지 마세요. "
     "새벽이 오면 그들의 진영으로 쳐들어가세요.",
     "Les orcs voient dans le noir. Vos sentinelles, non. Bâtissez des tours, éclairez les murs et veillez toute la "
     "nuit. À l'aube, portez le combat jusqu'à leur camp."),
    ("Supplies for the border must travel the long road, and orc raiders wait at every bend. Keep each of your "
     "buildings standing until the road is safe. Then hunt the raiders down to their last tent.",
     "국경으로 가는 보급품은 머나먼 길을 지나야 하고, 굽이마다 오크 약탈자들이 숨어 있습니다. "
     "길이 안전해질 때까지 건물을 하나도 잃지 마세요. 그다음 약탈자들을 마지막 천막까지 쫓아가세요.",
     "Les vivres de la frontière empruntent la longue route, et des pillards orques guettent à chaque virage. Gardez "
     "tous vos bâtiments debout jusqu'à ce que la route soit sûre. Puis traquez les pillards jusqu'à leur dernière "
     "tente."),
    ("The orcs have set the wheat fields on fire to starve the villages. Every farm you lose is an army you cannot "
     "feed. Rebuild fast and strike before the smoke clears.",
     "오크들이 마을을 굶기려고 밀밭에 불을 질렀습니다. 농장을 하나 잃을 때마다 먹일 수 없는 군대가 생깁니다. "
     "서둘러 다시 짓고 연기가 걷히기 전에 공격하세요.",
     "Les orcs ont mis le feu aux champs de blé pour affamer les villages. Chaque ferme perdue, c'est une armée que "
     "vous ne nourrirez pas. Reconstruisez vite et frappez avant que la fumée ne se dissipe."),
    ("The orcs have dug in around a fortified camp, with towers on every side. Catapults will break what swords "
     "cannot. Bring the walls down and end the siege on your terms.",
     "오크들이 사방에 탑을 세운 요새 진영에 틀어박혔습니다. 칼이 못 부수는 것은 투석기가 부숩니다. "
     "성벽을 무너뜨리고 당신의 방식으로 포위전을 끝내세요.",
     "Les orcs se sont retranchés dans un camp fortifié, flanqué de tours. Les catapultes briseront ce que les épées "
     "ne peuvent pas briser. Abattez les murs et finissez ce siège à votre manière."),
    ("One gate stands between the orcs and the heart of the kingdom. Behind it, the wizard's dark tower waits. Hold "
     "the gate, break the last orc camp and open the road to the tower.",
     "오크와 왕국의 심장 사이에는 관문 하나만이 남았습니다. 그 너머에는 마법사의 어둠의 탑이 기다립니다. "
     "관문을 지키고 마지막 오크 진영을 부숴 탑으로 가는 길을 여세요.",
     "Une seule porte sépare les orcs du cœur du royaume. Derrière elle attend la tour sombre du sorcier. Tenez la "
     "porte, brisez le dernier camp orque et ouvrez la route de la tour."),
    # The orcs: across the river, into the clans' own lands.
    ("The wizard is gone, but the orcs he stirred up still march. Cross the river into their lands and build a camp "
     "on their own ground. From here on, no road is friendly.",
     "마법사는 사라졌지만, 그가 부추긴 오크들은 여전히 진군합니다. 강을 건너 그들의 땅에 진영을 세우세요. "
     "여기서부터는 어느 길도 우리 편이 아닙니다.",
     "Le sorcier n'est plus, mais les orcs qu'il a soulevés marchent toujours. Traversez le fleuve et dressez un camp "
     "sur leurs terres. Désormais, aucune route n'est amie."),
    ("The ground here is hollow with goblin tunnels. Goblins are quick, cheap and never alone. Close the tunnel "
     "mouths and burn their warren before they swarm your camp.",
     "이곳 땅속은 고블린 굴로 텅 비어 있습니다. 고블린은 빠르고 값싸며 절대 혼자 다니지 않습니다. "
     "굴 입구를 막고, 떼로 몰려오기 전에 소굴을 불태우세요.",
     "Le sol ici est creusé de tunnels gobelins. Les gobelins sont rapides, peu coûteux et jamais seuls. Bouchez les "
     "entrées et brûlez leur terrier avant qu'ils n'envahissent votre camp."),
    ("Goblin bomb makers fill this valley with smoke and powder. Their bombs burst on whatever they touch, walls "
     "included. Spread your soldiers out and strike the workshops first.",
     "고블린 폭탄 장인들이 이 골짜기를 연기와 화약으로 채우고 있습니다. 그들의 폭탄은 닿는 것이면 성벽이든 무엇이든 터뜨립니다. "
     "병사들을 흩어 세우고 작업장부터 치세요.",
     "Les artificiers gobelins emplissent cette vallée de fumée et de poudre. Leurs bombes éclatent sur tout ce "
     "qu'elles touchent, murs compris. Dispersez vos soldats et frappez d'abord les ateliers."),
    ("The only bridge over the gorge belongs to a troll, and he takes his toll in bones. Going around would cost a "
     "week. Pay him in steel instead.",
     "협곡을 건너는 유일한 다리는 트롤의 것이고, 그는 뼈로 통행료를 받습니다. 돌아가면 일주일이 걸립니다. "
     "대신 강철로 값을 치르세요.",
     "Le seul pont au-dessus de la gorge appartient à un troll, qui prélève son péage en os. Le contourner coûterait "
     "une semaine. Payez-le plutôt en acier."),
    ("An orc shaman has moved into the dead wizard's old tower and learned a few of his tricks. Fire rains from its "
     "top on anything that comes close. Bring it down stone by stone.",
     "오크 주술사가 죽은 마법사의 옛 탑에 자리 잡고 그의 술수 몇 가지를 익혔습니다. "
     "탑 꼭대기에서 가까이 오는 모든 것에 불이 쏟아집니다. 돌 하나하나까지 무너뜨리세요.",
     "Un chaman orque s'est installé dans l'ancienne tour du sorcier défunt et a appris quelques-uns de ses tours. "
     "Du feu pleut de son sommet sur tout ce qui approche. Abattez-la pierre par pierre."),
    ("Red banners mean a war clan, and this one has never lost a battle. Its warriors fight hardest while their "
     "banners fly. Cut the banners down, and the clan will lose its nerve.",
     "붉은 깃발은 전쟁 부족의 표시이며, 이 부족은 한 번도 진 적이 없습니다. 깃발이 휘날리는 동안 그 전사들은 가장 맹렬히 "
     "싸웁니다. 깃발을 베어 넘기면 부족은 기세를 잃을 것입니다.",
     "Les bannières rouges annoncent un clan de guerre, et celui-ci n'a jamais perdu. Ses guerriers se battent plus "
     "fort tant que leurs bannières flottent. Abattez-les, et le clan perdra courage."),
    ("The orcs are holding a feast, and the smell of their barbecue carries for miles. A well-fed orc fights twice "
     "as long. Spoil the feast before the second helping.",
     "오크들이 잔치를 벌이고 있고, 바비큐 냄새가 수십 리까지 퍼집니다. 배부른 오크는 두 배나 오래 싸웁니다. "
     "두 번째 접시가 나오기 전에 잔치를 망쳐 놓으세요.",
     "Les orcs font un festin, et l'odeur de leur barbecue porte à des lieues. Un orc bien nourri se bat deux fois "
     "plus longtemps. Gâchez la fête avant la deuxième assiette."),
    ("Nothing has grown in Ash Valley for a hundred years. Every tree and every coin here is precious. Spend wisely "
     "and let the orcs run out first.",
     "잿빛 계곡에는 백 년 동안 아무것도 자라지 않았습니다. 이곳에서는 나무 한 그루, 동전 한 닢도 귀합니다. "
     "아껴 쓰고 오크들이 먼저 바닥나게 하세요.",
     "Rien n'a poussé dans la vallée de cendre depuis cent ans. Ici, chaque arbre et chaque pièce comptent. "
     "Dépensez avec sagesse et laissez les orcs s'épuiser les premiers."),
    ("Day and night the war drums beat, calling every clan to one camp. Someone is gathering the orcs into a single "
     "army. Silence the drums before the last clan answers.",
     "밤낮으로 전쟁의 북이 울려 모든 부족을 한 진영으로 부르고 있습니다. 누군가 오크들을 하나의 군대로 모으고 있습니다. "
     "마지막 부족이 응답하기 전에 북소리를 멈추세요.",
     "Jour et nuit, les tambours de guerre battent et appellent chaque clan vers un même camp. Quelqu'un rassemble "
     "les orcs en une seule armée. Faites taire les tambours avant que le dernier clan ne réponde."),
    ("Orc smiths have turned this camp into a forge, and their axes come out sharper every day. Behind the smoke "
     "flies a banner no orc has carried before: Khalan's. Break the forge and find out who he is.",
     "오크 대장장이들이 이 진영을 대장간으로 바꾸었고, 그들의 도끼는 날마다 더 날카로워집니다. "
     "연기 너머에는 어떤 오크도 든 적 없는 깃발, 칼란의 깃발이 휘날립니다. 대장간을 부수고 그가 누구인지 알아내세요.",
     "Les forgerons orques ont changé ce camp en forge, et leurs haches en sortent chaque jour plus tranchantes. "
     "Derrière la fumée flotte une bannière qu'aucun orc n'avait portée : celle de Khalan. Brisez la forge et "
     "découvrez qui il est."),
    ("The great chieftain waits in his hall, guarded by his finest warriors. He says he bows to no one, yet he takes "
     "his orders from the north. Defeat him and make him talk.",
     "대족장이 최정예 전사들에 둘러싸여 전당에서 기다립니다. 아무에게도 고개 숙이지 않는다지만, 그는 북쪽의 명령을 따르고 "
     "있습니다. 그를 쓰러뜨리고 입을 열게 하세요.",
     "Le grand chef attend dans sa salle, gardé par ses meilleurs guerriers. Il dit ne s'incliner devant personne, "
     "pourtant il obéit au nord. Battez-le et faites-le parler."),
    ("The clans are broken and their chieftain has told all he knows: Khalan is real, and he waits beyond the "
     "mountains. One last orc army blocks the road home. March through it.",
     "부족들은 무너졌고 족장은 아는 것을 모두 털어놓았습니다. 칼란은 실재하며 산 너머에서 기다리고 있습니다. "
     "마지막 오크 군대가 고향으로 가는 길을 막고 있습니다. 그들을 뚫고 행군하세요.",
     "Les clans sont brisés et leur chef a dit tout ce qu'il savait : Khalan existe, et il attend au-delà des "
     "montagnes. Une dernière armée orque barre la route du retour. Passez au travers."),
    # Khalan: home again, then north to the one who stood behind the orcs.
    ("You come home to find your castle under siege. While you fought in the orc lands, Khalan's raiders slipped "
     "past the border. Drive them out of your own fields.",
     "고향에 돌아오니 성이 포위되어 있습니다. 당신이 오크의 땅에서 싸우는 동안 칼란의 약탈자들이 국경을 몰래 넘어왔습니다. "
     "당신의 들판에서 그들을 몰아내세요.",
     "De retour chez vous, vous trouvez votre château assiégé. Pendant que vous combattiez en terre orque, les "
     "pillards de Khalan ont passé la frontière. Chassez-les de vos propres champs."),
    ("The bards were already writing the end of the war. They wrote too soon. Khalan's banners rise over the "
     "villages you freed, and the tale needs one more chapter.",
     "음유시인들은 벌써 전쟁의 마지막 장을 쓰고 있었습니다. 너무 일렀습니다. 당신이 해방한 마을들 위로 칼란의 깃발이 오르고, "
     "이야기에는 한 장이 더 필요합니다.",
     "Les bardes écrivaient déjà la fin de la guerre. Ils se sont trop pressés. Les bannières de Khalan se lèvent sur "
     "les villages que vous avez libérés, et le récit réclame un chapitre de plus."),
    ("The only way north is a mountain pass where the snow never melts. Khalan's scouts hold the heights, and every "
     "tree felled here is worth twice its weight. Keep your workers warm and your soldiers moving.",
     "북쪽으로 가는 유일한 길은 눈이 녹지 않는 산길입니다. 칼란의 정찰병들이 고지를 차지하고 있고, "
     "이곳에서 베는 나무는 두 배의 값어치가 있습니다. 일꾼들은 따뜻하게, 병사들은 쉬지 않고 움직이게 하세요.",
     "La seule route vers le nord est un col où la neige ne fond jamais. Les éclaireurs de Khalan tiennent les "
     "hauteurs, et chaque arbre abattu ici vaut double. Gardez vos ouvriers au chaud et vos soldats en mouvement."),
    ("Khalan has not shown his face, but his shadow falls on every camp you take. His hero strikes where you are "
     "weakest and is gone before you arrive. Guard every side and draw him out.",
     "칼란은 아직 얼굴을 드러내지 않았지만, 당신이 차지하는 진영마다 그의 그림자가 드리웁니다. "
     "그의 영웅은 가장 약한 곳을 치고 당신이 닿기 전에 사라집니다. 사방을 지키며 그를 끌어내세요.",
     "Khalan ne s'est pas encore montré, mais son ombre plane sur chaque camp que vous prenez. Son héros frappe là où "
     "vous êtes faible et disparaît avant votre arrivée. Gardez tous les flancs et forcez-le à sortir."),
    ("An old temple lies half under the marsh, and Khalan's priests are digging something out of it. Whatever it "
     "is, it should stay buried. Reach the temple before they finish.",
     "늪에 반쯤 잠긴 오래된 신전에서 칼란의 사제들이 무언가를 파내고 있습니다. 그것이 무엇이든 묻혀 있어야 합니다. "
     "그들이 끝내기 전에 신전에 닿으세요.",
     "Un vieux temple gît à demi sous le marais, et les prêtres de Khalan en déterrent quelque chose. Quoi que ce "
     "soit, cela doit rester enfoui. Atteignez le temple avant qu'ils n'aient fini."),
    ("What the priests dug up was fire. The plains burn from end to end, and Khalan's army marches through the "
     "embers unharmed. Find out how, and turn it against them.",
     "사제들이 파낸 것은 불이었습니다. 평원은 끝에서 끝까지 불타고, 칼란의 군대는 그 불씨 속을 멀쩡히 행군합니다. "
     "그 비밀을 알아내 그들에게 되돌려 주세요.",
     "Ce que les prêtres ont déterré, c'était le feu. La plaine brûle d'un bout à l'autre, et l'armée de Khalan "
     "traverse les braises sans une brûlure. Découvrez comment, et retournez-le contre elle."),
    ("In a ruined keep you find an old crown, broken in two. It belonged to the king Khalan once served, before he "
     "turned on him. Hold the keep and learn what Khalan wants.",
     "폐허가 된 성채에서 두 동강 난 낡은 왕관을 찾았습니다. 그것은 칼란이 배신하기 전에 섬기던 왕의 것이었습니다. "
     "성채를 지키고 칼란이 무엇을 원하는지 알아내세요.",
     "Dans un donjon en ruine, vous trouvez une vieille couronne brisée en deux. Elle appartenait au roi que Khalan "
     "servait avant de le trahir. Tenez le donjon et découvrez ce que veut Khalan."),
    ("Storm Watch is the last tower before Khalan's lands, and from its top you can see his whole army. Whoever "
     "holds it sees the enemy coming. Take it, and keep it.",
     "폭풍 감시탑은 칼란의 땅 앞 마지막 탑이며, 꼭대기에서는 그의 군대 전체가 보입니다. "
     "탑을 가진 자가 적이 오는 것을 먼저 봅니다. 탑을 빼앗고 지켜 내세요.",
     "La tour des tempêtes est la dernière avant les terres de Khalan, et de son sommet on voit toute son armée. Qui "
     "la tient voit venir l'ennemi. Prenez-la, et gardez-la."),
    ("The Black Forest is so thick that no light reaches the ground. Khalan's soldiers know every path, but yours "
     "will have to cut their own. Keep your axes busy and your army close.",
     "검은 숲은 너무 빽빽해서 빛이 땅에 닿지 않습니다. 칼란의 병사들은 모든 길을 알지만, 당신의 병사들은 스스로 길을 내야 합니다. "
     "도끼를 쉬게 하지 말고 군대를 가까이 두세요.",
     "La forêt noire est si dense que la lumière n'atteint jamais le sol. Les soldats de Khalan en connaissent chaque "
     "sentier, mais les vôtres devront tailler le leur. Faites travailler les haches et gardez votre armée groupée."),
    ("At last Khalan's fortress stands before you, its walls taller than any you have broken. He has emptied the "
     "north to fill them with soldiers. Bring every catapult you have.",
     "마침내 칼란의 요새가 눈앞에 섰습니다. 그 성벽은 당신이 부순 어떤 성벽보다 높습니다. "
     "그는 북쪽을 텅 비워 그곳을 병사로 채웠습니다. 가진 투석기를 모두 가져오세요.",
     "Enfin, la forteresse de Khalan se dresse devant vous, avec des murs plus hauts que tous ceux que vous avez "
     "abattus. Il a vidé le nord pour les remplir de soldats. Amenez toutes vos catapultes."),
    ("The walls have fallen and Khalan waits on his throne with his last guard. He offers you half the kingdom to "
     "walk away. Give him your answer.",
     "성벽은 무너졌고 칼란은 마지막 근위대와 함께 왕좌에서 기다립니다. 그는 물러나는 대가로 왕국의 절반을 주겠다고 합니다. "
     "당신의 대답을 들려주세요.",
     "Les murs sont tombés et Khalan attend sur son trône avec sa dernière garde. Il vous offre la moitié du royaume "
     "pour que vous repartiez. Donnez-lui votre réponse."),
    ("Khalan is gone, but his last soldiers still hold the old stones of the valley. Clear them out, and moss will "
     "grow over this war as it grows over everything. Then, at last, the farmers of Mossbrand can go home.",
     "칼란은 사라졌지만, 그의 마지막 병사들이 아직 골짜기의 옛 돌들을 지키고 있습니다. "
     "그들을 몰아내면 이끼가 모든 것을 덮듯 이 전쟁도 덮을 것입니다. 그러면 마침내 모스브랜드의 농부들이 집으로 돌아갈 수 있습니다.",
     "Khalan n'est plus, mais ses derniers soldats tiennent encore les vieilles pierres de la vallée. Chassez-les, et "
     "la mousse recouvrira cette guerre comme elle recouvre toute chose. Alors, enfin, les fermiers de Mossbrand "
     "pourront rentrer chez eux."),
]

TEXTS = {
    "chapter": ("Chapter", "챕터", "Chapitre"),
    "normal mode": ("Normal", "보통", "Normal"),
    "hell mode": ("Hell", "지옥", "Enfer"),
    "easy mode": ("Easy", "쉬움", "Facile"),
    "hard mode": ("Hard", "어려움", "Difficile"),
    "human": ("Humans", "인간", "Humains"),
    "orc": ("Orcs", "오크", "Orcs"),
    "khalan": ("Khalan", "칼란", "Khalan"),
    "chapter unlock condition": ("Clear the chapter before in this difficulty", "이 난이도에서 이전 챕터를 깨세요",
                                 "Terminez le chapitre précédent dans cette difficulté"),
    "video warning": ("Watch the hint video for this stage?\\nIt opens outside the game.",
                      "이 스테이지의 힌트 영상을 볼까요?\\n게임 밖에서 열립니다.",
                      "Regarder la vidéo d'aide de cette étape ?\\nElle s'ouvre hors du jeu."),
    "collection": ("Collection", "도감", "Collection"),
    "campaign chest": ("Campaign Chest", "캠페인 상자", "Coffre de campagne"),
    "open chest now": ("Open now: 10 gems", "지금 열기: 보석 10개", "Ouvrir : 10 gemmes"),
    "move chest home": ("Move it back: 5 gems", "되돌리기: 보석 5개", "Ramener : 5 gemmes"),
}


def _stage_title(stage):
    if stage in LATER_TITLES:
        return LATER_TITLES[stage]
    return HUD_TEXTS["stage title %d" % stage]


for _stage in LATER_TITLES:
    TEXTS["stage title %d" % _stage] = LATER_TITLES[_stage]
for _chapter in range(CHAPTERS):
    for _position in range(STAGES):
        _stage = _chapter * STAGES + _position
        _title = _stage_title(_stage)
        TEXTS["stage title %d_%d" % (_chapter, _position)] = _title
        # The scroll shows the stage's title, a blank line, then its story.
        TEXTS["stage title story %d_%d" % (_chapter, _position)] = tuple(
            "%s\\n\\n%s" % (_title[i], STAGE_STORIES[_stage][i]) for i in range(3))


# The card picture of each chapter: its race (the third one's is replaced by Khalan's figure at run time).
CHAPTER_PICTURES = ["chapterHumans.png", "chapterOrcs.png", "chapterUndead.png"]


def chapter_button(chapter, x):
    return button("btnChapter%d" % chapter, [560, 620], [
        plain("lblTitle", "???", 56, [280, 570]),
        box("ImageView", "img", CHAPTER_PICTURES[chapter], [200, 200], [280, 360], nine=False),
        plain("lblOr", "or", 36, [280, 230]),
        image("imgConditionBack", [500, 110], position=[280, 160], color=[40, 40, 40]),
        plain("lblCondition", "", 30, [280, 160]),
        image("imgChestBack", [240, 90], position=[280, 60]),
        box("ImageView", "imgChest", "campaignChest.png", [80, 70], [200, 60], nine=False),
        plain("lblChestTimeLeft", "", 30, [320, 60]),
        red_dot([520, 590]),
    ], position=[x, 340], tag=chapter)


def chapter_select():
    width, height = 2000, 1200
    return popup([width, height], [
        blocker([width / 2, height / 2]),
        image("imgBackground", [1900, 1150], position=[width / 2, height / 2]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 90, height - 90]),
        image("imgTitle", [600, 110], [plain("lbl", "", 52, [300, 55])], position=[width / 2, height - 110]),
        button("btnHardMode", [360, 130], [
            box("ImageView", "imgIcon", "manIcon.png", [90, 90], [70, 65], nine=False),
            plain("lblTitle", "", 36, [220, 65]),
        ], position=[260, height - 110]),
        button("btnHero", [420, 170], [
            plain("lbl", "", 40, [210, 140]),
            box("ImageView", "imgLock", "lock.png", [60, 60], [380, 130], nine=False),
            red_dot([400, 155]),
            image("img0", [60, 60], position=[100, 40]),
            image("img1", [60, 60], position=[210, 40]),
            image("img2", [60, 60], position=[320, 40]),
        ], position=[width - 360, height - 110]),
        button("btnCollection", [200, 110], [label("Collection", 30)], position=[width - 700, height - 110]),
        {"type": "ScrollView", "name": "sv", "size": [1800, 760], "innerSize": [1800, 760], "direction": "horizontal",
         "position": [100, 120], "children": [chapter_button(c, 310 + 590 * c) for c in range(CHAPTERS)]},
    ])


def stage_select():
    width, height = 1500, 1250
    return popup([width, height], [
        blocker([width / 2, height / 2]),
        image("imgBackground", [1440, 1230], position=[width / 2, height / 2]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 80, height - 80]),
        button("btnLoad", [360, 120], position=[260, 90]),
        box("Button", "btnCampaignChestShop", "campaignChest.png", [150, 130], position=[width - 200, 90], nine=False),
        {"type": "ScrollView", "name": "sv", "size": [1300, 960], "innerSize": [1300, 2808], "direction": "vertical",
         "position": [100, 170]},
    ])


def campaign_chest_shop():
    width, height = 1400, 1000
    return popup([width, height], [
        blocker([width / 2, height / 2]),
        image("imgBackground", [1240, 900], position=[width / 2, height / 2]),
        plain("lblTitle", "Campaign Chest", 56, [width / 2, 860]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 130, height - 130]),
        box("ImageView", "imgChest", "campaignChest.png", [200, 170], [width / 2, 640], nine=False),
        plain("lblStage", "", 40, [width / 2, 480]),
        button("btnAccept", [460, 130], [label("Open now: 10 gems", 36)], position=[400, 250]),
        button("btnAccept_0", [460, 130], [label("Move it back: 5 gems", 36)], position=[1000, 250]),
    ])


def cell(name, frame, x):
    return box("ImageView", name, frame, [250, 280], [x, 0], anchor=[0.5, 0.0], children=[
        image("img", [60, 60], position=[125, 200]),
        # A long unit name takes two lines inside the cell.
        dict(plain("lbl", "", 26, [125, 40]), size=[236, 64], hAlign="center", vAlign="center"),
    ])


def collection():
    width, height = 1500, 1200
    return popup([width, height], [
        blocker([width / 2, height / 2]),
        image("imgBackground", [1440, 1160], position=[width / 2, height / 2]),
        plain("lblTitle", "", 56, [width / 2, height - 80]),
        button("btnClose", [110, 110], [label("X", 48)], position=[width - 80, height - 80]),
        {"type": "ScrollView", "name": "scrollView", "size": [1300, 980], "innerSize": [1300, 980],
         "direction": "vertical", "position": [100, 60], "children": [
             cell("stoneTemp", BOX, 150), cell("goldTemp", "uiBoxSmallBlue.png", 1150)]},
    ])


LAYOUTS = {
    "ChapterSelect.json": chapter_select,
    "StageSelect.json": stage_select,
    "CampaignChestShop.json": campaign_chest_shop,
    "Collection.json": collection,
}


def write(ui_folder):
    write_layouts(ui_folder, LAYOUTS)
